#include "fiscal/nfe_captura/ui/associa_codigos.h"

#include "core/db/linhas_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/dialog_service.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct ColunaAssociacao
{
    const char* campo;
    const char* titulo;
    bool editavel;
};
constexpr ColunaAssociacao ColunasAssociacao[] = {
    {"nitem", "N. Item", false},
    {"codigobarra", "Código Xml", false},
    {"descricaofornec", "Desc. Produto Fornecedor", false},
    {"cst", "cst", false},
    {"cfop", "Natureza [ F3 ]", true},
    {"unidadexml", "Unid Trib", false},
    {"codigo", "Código Interno [ F3 ]", true},
    {"unidade", "Und", true},
    {"qtdexml", "Qtde Trib", false},
    {"qtderelacionada", "Qtde Relacionada", true},
    {"precovenda", "R$ Venda", true},
    {"recno", "recno", false},
};

} // namespace

TFormAssociaCod::TFormAssociaCod(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormAssociaCod");
    setWindowTitle(" Relação de Produtos - Associação entre códigos");
    auto* raiz = new QVBoxLayout(this);
    DbGridProdutos = new QTableWidget(this);
    DbGridProdutos->setObjectName("DbGridProdutos");
    DbGridProdutos->setColumnCount(int(std::size(ColunasAssociacao)));
    QStringList titulos;
    for (const ColunaAssociacao& c : ColunasAssociacao)
        titulos << QString::fromUtf8(c.titulo);
    DbGridProdutos->setHorizontalHeaderLabels(titulos);
    DbGridProdutos->setColumnHidden(int(std::size(ColunasAssociacao)) - 1, true);
    raiz->addWidget(DbGridProdutos);
    auto* barra = new QHBoxLayout;
    BtConcluir = new QPushButton("Efetivar importação", this);
    BtConcluir->setObjectName("BtConcluir");
    BtSaida = new QPushButton("Saída", this);
    BtSaida->setObjectName("BtSaida");
    barra->addWidget(BtConcluir);
    barra->addWidget(BtSaida);
    raiz->addLayout(barra);
    connect(BtConcluir, &QPushButton::clicked, this, [this] {
        if (Finalizar()) {
            Estado = "SIGA";
            accept();
        }
    });
    connect(BtSaida, &QPushButton::clicked, this, [this] {
        Estado = "ABORTAR";
        reject();
    });
}

void TFormAssociaCod::carregar()
{
    const auto linhas =
        LinhasSql(*ConexaoRede(),
                  "select * from codorigfornec where fornecedor=" + ColocarAspas(fornecedor_) +
                      " and empresa=" + ColocarAspas(empresa_) + " and nitem is not null order by nitem");
    DbGridProdutos->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r)
        for (int c = 0; c < int(std::size(ColunasAssociacao)); ++c) {
            auto* item = new QTableWidgetItem(linhas[r].value(ColunasAssociacao[c].campo));
            if (!ColunasAssociacao[c].editavel)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DbGridProdutos->setItem(r, c, item);
        }
}

bool TFormAssociaCod::AssociarProdutos(TZEDiNFe&, const QString& empresa, const QString&, bool,
                                       const QString& fornecedor)
{
    empresa_ = empresa;
    fornecedor_ = fornecedor;
    carregar();
    return ExecModal(*this) == QDialog::Accepted && Estado == "SIGA";
}

bool TFormAssociaCod::Finalizar()
{
    const auto coluna = [](const char* campo) {
        for (int c = 0; c < int(std::size(ColunasAssociacao)); ++c)
            if (QString(ColunasAssociacao[c].campo) == campo)
                return c;
        return -1;
    };
    const auto texto = [this](int r, int c) {
        return DbGridProdutos->item(r, c) ? DbGridProdutos->item(r, c)->text().trimmed() : QString();
    };
    Connection& rede = QvDbGlobal().Rede;
    for (int r = 0; r < DbGridProdutos->rowCount(); ++r) {
        const QString codigo = texto(r, coluna("codigo"));
        if (codigo.isEmpty())
            continue;
        const QString ativo =
            PrimeiroCampoSql("select ativo from estoque where codigo=" + ColocarAspas(codigo) +
                                 " and empresa=" + ColocarAspas(empresa_),
                             &rede);
        if (ativo != "S") {
            MostrarMensagem(NomeUsuario + ", o produto [" + codigo +
                                (ativo.isEmpty() ? "] não existe no cadastro de estoque !!!"
                                                 : "] está inativo no cadastro de estoque !!!"),
                            "Atenção", "OK", {.cor = Vermelho});
            DbGridProdutos->setCurrentCell(r, coluna("codigo"));
            return false;
        }
    }
    RunInTransaction(rede, [&] {
        for (int r = 0; r < DbGridProdutos->rowCount(); ++r) {
            const double relacionada = TextoParaValor(texto(r, coluna("qtderelacionada")).replace('.', ','));
            const QString recno = texto(r, coluna("recno"));
            const QString vuncom = PrimeiroCampoSql(
                "select vuncom from codorigfornec where recno=" + ColocarAspas(recno), &rede);
            const QString qtdexml = PrimeiroCampoSql(
                "select qtdexml from codorigfornec where recno=" + ColocarAspas(recno), &rede);
            const double precoCompra =
                relacionada > 0 ? TruncarCasas(4, vuncom.toDouble() / relacionada) : vuncom.toDouble();
            ExecutaSql(
                "update codorigfornec set codigo=" + ColocarAspas(texto(r, coluna("codigo"))) +
                    ",unidade=" + ColocarAspas(texto(r, coluna("unidade")).toUpper().left(4)) +
                    ",cfop=" + ColocarAspas(texto(r, coluna("cfop")).left(5)) +
                    ",qtderelacionada=" + ColocarAspas(ValorSql(relacionada)) + ",precovenda=" +
                    ColocarAspas(ValorSql(TextoParaValor(texto(r, coluna("precovenda")).replace('.', ',')))) +
                    ",precocompra=" + ColocarAspas(ValorSql(precoCompra)) + ",qtdetotal=" +
                    ColocarAspas(ValorSql(relacionada > 0 ? relacionada * qtdexml.toDouble() : 0)) +
                    " where recno=" + ColocarAspas(recno),
                &rede, true);
        }
    });
    return true;
}
