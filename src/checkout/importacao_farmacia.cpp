#include "checkout/importacao_farmacia.h"

#include "checkout/consultas_caixa.h"

#include "core/db/trava_codigo_produto.h"
#include "core/files/file_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QFile>
#include <QStringDecoder>
#include <memory>
#include <utility>
#include <vector>

namespace {
// 1-based positions of the three prices (A, B, C) of each tax rate.
struct ColunasAliquotaFarmacia
{
    int aliquota, a, b, c;
};
constexpr ColunasAliquotaFarmacia AliquotasFarmacia[] = {
    {12, 203, 214, 225},
    {17, 170, 181, 192},
    {18, 137, 148, 159},
    {19, 400, 411, 422},
};

QString CampoFarmacia(const QString& linha, int inicio, int tamanho)
{
    return linha.mid(inicio - 1, tamanho);
}

// Eleven digits: nine whole and two decimals, without separator.
double PrecoFarmacia(const QString& linha, int inicio)
{
    const QString campo = CampoFarmacia(linha, inicio, 11);
    return TextoParaValor(campo.left(9) + "," + campo.mid(9, 2));
}

bool SoDigitosFarmacia(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

// The code of a product the import creates: the next free code, locked until the import's unit
// ends (see TravaCodigosProduto). The unit holds the rows it has written, which a workstation
// saving a code may be waiting for, so a code's lock is never waited for here: a code being saved
// elsewhere is passed over. One saved since the unit began is read under the lock as the server
// has it now (a locking read; the unit's plain reads see the table as it was at its start).
QString CodigoLivreTravado(Connection& rede, const QString& empresa,
                           std::vector<std::unique_ptr<TravaCodigosProduto>>& travas)
{
    for (QString codigo = ProximoCodigoProduto(empresa);;
         codigo = QString::number(codigo.toLongLong() + 1).rightJustified(codigo.size(), '0')) {
        auto trava = std::make_unique<TravaCodigosProduto>(
            rede, std::vector<std::pair<QString, QString>>{{empresa, codigo}}, 0);
        if (trava->obtida() &&
            !ExisteCaixa("select recno from estoque where empresa=" + ColocarAspas(empresa) +
                             " and codigo=" + ColocarAspas(codigo) + " limit 0,1 lock in share mode",
                         &rede)) {
            travas.push_back(std::move(trava));
            return codigo;
        }
    }
}
} // namespace

QString ProximoCodigoProduto(const QString& empresa)
{
    Connection* rede = ConexaoCaixaRede();
    const ResultSet codigos =
        rede->query("select codigo from estoque where empresa=" + ColocarAspas(empresa) +
                    " and codigo>0 order by codigo");
    if (codigos.rows.empty())
        return QStringLiteral("00001");
    const QString ultimo = codigos.rows.back().at(0).value_or(QString()).trimmed();
    const int largura = std::max<int>(5, int(ultimo.size()));
    qint64 candidato = (SoDigitosFarmacia(ultimo) ? ultimo.toLongLong() : 0) + 1;
    const int primeiro = std::max(0, int(codigos.rows.size()) - 101);
    for (int i = int(codigos.rows.size()) - 1; i >= primeiro; --i) {
        const QString codigo = codigos.rows.at(i).at(0).value_or(QString()).trimmed();
        if (!SoDigitosFarmacia(codigo))
            continue;
        const qint64 seguinte = codigo.toLongLong() + 1;
        if (!ExisteCaixa("select recno from estoque where empresa=" + ColocarAspas(empresa) + " and codigo=" +
                             ColocarAspas(QString::number(seguinte).rightJustified(largura, '0')) +
                             " limit 0,1",
                         rede))
            candidato = seguinte;
        break;
    }
    return QString::number(candidato).rightJustified(largura, '0');
}

ResultadoImportacaoFarmacia ImportarArquivoFarmacia(const QString& arquivo,
                                                    const OpcoesImportacaoFarmacia& opcoes)
{
    ResultadoImportacaoFarmacia r;
    ColunasAliquotaFarmacia colunas = AliquotasFarmacia[0];
    for (const auto& c : AliquotasFarmacia)
        if (c.aliquota == opcoes.aliquota)
            colunas = c;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        r.erro = f.errorString();
        return r;
    }
    // The list is distributed in Windows-1252; a UTF-8 file reads the same for its digits.
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (utf8.hasError())
        texto = QStringDecoder(QStringDecoder::Latin1)(bytes);
    const QStringList linhas = LinhasDoTexto(texto);
    const int total = int(linhas.size());
    Connection& rede = *ConexaoCaixaRede();
    const QString empresa = ColocarAspas(opcoes.empresa);
    try {
        std::vector<std::unique_ptr<TravaCodigosProduto>> travas; // let go after the unit ends
        Transaction unidade(rede);
        for (int i = 0; i < total; ++i) {
            const QString linha = QString(linhas.at(i)).remove('\r');
            if (opcoes.progresso)
                opcoes.progresso(i + 1, total);
            const QString barras = CampoFarmacia(linha, 253, 13).trimmed();
            if (barras.isEmpty()) {
                // A blank barcode matches nothing: it would take the price of any product without one.
                if (!linha.trimmed().isEmpty())
                    ++r.ignorados;
                continue;
            }
            const double a = PrecoFarmacia(linha, colunas.a);
            const double b = PrecoFarmacia(linha, colunas.b);
            const double c = PrecoFarmacia(linha, colunas.c);
            const double venda = std::max(a, c);
            const QString condicao =
                " where codigofornecedor=" + ColocarAspas(barras) + " and empresa=" + empresa;
            if (ExisteCaixa("select recno from estoque" + condicao + " limit 0,1", &rede)) {
                if (venda > 0)
                    ExecutarCaixa("update estoque set precovenda=" + ValorSql(venda) + condicao, &rede);
                if (b > 0 && opcoes.atualizarCusto)
                    ExecutarCaixa("update estoque set precocusto=" + ValorSql(b) + condicao, &rede);
                ++r.atualizados;
                continue;
            }
            const QString detalhada =
                (CampoFarmacia(linha, 47, 44).trimmed() + " " + CampoFarmacia(linha, 270, 129).trimmed() +
                 " " + CampoFarmacia(linha, 92, 45).trimmed())
                    .trimmed();
            ExecutarCaixa(
                "insert into estoque (empresa,codigo,codigofornecedor,descricao,detalhada,unidade,"
                "tipoproduto,ativo,estoqueextra1,precocusto,precovenda) values (" +
                    empresa + "," +
                    ListaAspas({CodigoLivreTravado(rede, opcoes.empresa, travas), barras, detalhada.left(80),
                                detalhada, "UND", "Produto", "S", CampoFarmacia(linha, 1, 9).trimmed()}) +
                    "," + ValorSql(b) + "," + ValorSql(venda) + ")",
                &rede);
            ++r.incluidos;
        }
        unidade.commit();
        r.ok = true;
    } catch (const SqlError& e) {
        r = ResultadoImportacaoFarmacia{};
        r.erro = QString::fromUtf8(e.what());
    }
    return r;
}
