#include "counter/ui/vidracaria_tela.h"

#include "checkout/consultas_caixa.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "printing/ui/printer_choice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString TextoMedidaVidro(double valor, int decimais)
{
    return QString::number(valor, 'f', decimais).replace('.', ',');
}

double LerMedidaVidro(const QLineEdit* campo)
{
    return TextoParaValor(campo->text().trimmed());
}

} // namespace

TVidracaria::TVidracaria(QWidget* parent) : QDialog(parent)
{
    setObjectName("TVidracaria");
    setWindowTitle(" Corte de Vidro");
    auto* raiz = new QVBoxLayout(this);
    DbgVidro = new QTableWidget(0, 7, this);
    DbgVidro->setObjectName("DbgVidro");
    DbgVidro->setHorizontalHeaderLabels(
        {"Código [F2]", "Descrição [ F2 ]", "Qtde", "Altura", "Largura", "M Quadrado", "R$ Unitário"});
    DbgVidro->setColumnCount(8);
    DbgVidro->setHorizontalHeaderItem(7, new QTableWidgetItem("R$ Total"));
    DbgVidro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgVidro->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgVidro->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(DbgVidro);

    const auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        return e;
    };
    EdCodigo = campo("EdCodigo");
    EdDescricao = campo("EdDescricao");
    EdDescricao->setReadOnly(true);
    EdQtde = campo("EdQtde");
    EdAltura = campo("EdAltura");
    EdLargura = campo("EdLargura");
    EdCentro = campo("EdCentro");
    EdCentro->setReadOnly(true);
    EdCentro->setText("0,00");
    VidroDataEntrega = campo("VidroDataEntrega");
    VidroDataEntrega->setInputMask("99/99/99 99:99");
    auto* entrada = new QGridLayout;
    int coluna = 0;
    for (const auto& [texto, c] :
         {std::pair{"Código [F2]", EdCodigo}, std::pair{"Descrição [ F2 ]", EdDescricao},
          std::pair{"Qtde", EdQtde}, std::pair{"Altura", EdAltura}, std::pair{"Largura", EdLargura},
          std::pair{"Centro", EdCentro}, std::pair{"&Data da entrega", VidroDataEntrega}}) {
        auto* rotulo = new QLabel(QString::fromUtf8(texto), this);
        rotulo->setBuddy(c);
        entrada->addWidget(rotulo, 0, coluna);
        entrada->addWidget(c, 1, coluna++);
    }
    raiz->addLayout(entrada);
    // A typed "." is the decimal comma: the number reader takes "." as a thousands mark.
    for (QLineEdit* medida : {EdQtde, EdAltura, EdLargura})
        connect(medida, &QLineEdit::textEdited, medida, [medida](const QString& texto) {
            if (texto.contains('.')) {
                const int cursor = medida->cursorPosition();
                medida->setText(QString(texto).replace('.', ','));
                medida->setCursorPosition(cursor);
            }
        });
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { VidroCodigoValidate(); });
    connect(EdQtde, &QLineEdit::editingFinished, this, [this] { CortarValidate(false); });
    connect(EdAltura, &QLineEdit::editingFinished, this, [this] { CortarValidate(true); });
    connect(EdLargura, &QLineEdit::editingFinished, this, [this] { CortarValidate(false); });
    // Enter on the last measure saves the piece.
    connect(EdLargura, &QLineEdit::returnPressed, this, [this] { VidroGravar(); });

    auto* botoes = new QHBoxLayout;
    const auto botao = [this, botoes](const char* nome, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nome);
        b->setToolTip(QString::fromUtf8(dica));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    VidroExcluir = botao("VidroExcluir", "Excluir", "Excluir Item");
    VidroIncluir = botao("VidroIncluir", "Incluir", "Incluir Item");
    VidroImprimir = botao("VidroImprimir", "Imprimir", "Impressão");
    VidroLimpar = botao("VidroLimpar", "&Limpar", "Apagar Tudo");
    VidroTransferir = botao("VidroTransferir", "&Cortar", "Transferir dados Para a Venda");
    BtOrcar = botao("BtOrcar", "&Orçamento", "Transferir dados Para Orçamento");
    VidroSaida = botao("VidroSaida", "Esc", "Saída ");
    raiz->addLayout(botoes);
    connect(VidroExcluir, &QPushButton::clicked, this, [this] { VidroExcluirClick(); });
    connect(VidroIncluir, &QPushButton::clicked, this, [this] { VidroIncluirClick(); });
    connect(VidroImprimir, &QPushButton::clicked, this, [this] { VidroImprimirClick(); });
    connect(VidroLimpar, &QPushButton::clicked, this, [this] { VidroLimparClick(); });
    connect(VidroTransferir, &QPushButton::clicked, this, [this] { VidroTransferirClick(false); });
    connect(BtOrcar, &QPushButton::clicked, this, [this] { VidroTransferirClick(true); });
    connect(VidroSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgVidro, &QTableWidget::cellClicked, this, [this](int linha, int) {
        for (const PecaVidro& p : regras_->Pecas())
            if (DbgVidro->item(linha, 0) &&
                p.recno == DbgVidro->item(linha, 0)->data(Qt::UserRole).toString())
                MostrarPeca(p);
    });
}

TVidracaria::~TVidracaria() = default;

void TVidracaria::Executar(const QString& vendedor, const QString& origem, const QString& empresa,
                           const QString& numero, const QString& maquina, const QString& tipo)
{
    TVidracaria janela;
    janela.Abrir({vendedor, origem, empresa, numero, maquina, tipo});
    ExecModal(janela);
}

void TVidracaria::Abrir(const ChamadaVidracaria& chamada)
{
    regras_ =
        std::make_unique<Vidracaria>(chamada, QvDbGlobal().Tmp, QvDbGlobal().Rede, *ConexaoCaixaLocal());
    regras_->GarantirTabelaPecas();
    // From the documents form the pieces go into the document only.
    BtOrcar->setVisible(chamada.origem != "M");
    BtOrcar->setEnabled(chamada.origem != "M");
    VidroDataEntrega->clear();
    Recarregar();
    NovaPeca();
}

void TVidracaria::Recarregar()
{
    const std::vector<PecaVidro> pecas = regras_->Pecas();
    DbgVidro->setRowCount(int(pecas.size()));
    for (int i = 0; i < int(pecas.size()); ++i) {
        const PecaVidro& p = pecas[size_t(i)];
        const QStringList textos{p.codigo,
                                 p.descricao,
                                 TextoMedidaVidro(p.qtde, 0),
                                 TextoMedidaVidro(p.altura, 3),
                                 TextoMedidaVidro(p.largura, 3),
                                 ValorTela(p.cobrar),
                                 ValorTela(p.base),
                                 ValorTela(p.total)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* celula = new QTableWidgetItem(textos.at(c));
            celula->setData(Qt::UserRole, p.recno);
            DbgVidro->setItem(i, c, celula);
        }
    }
}

void TVidracaria::NovaPeca()
{
    recnoAtual_.clear();
    EdCodigo->setText(ultimoCodigo_);
    EdDescricao->setText(ultimaDescricao_);
    unitarioAtual_ = 0;
    if (!ultimoCodigo_.isEmpty())
        VidroCodigoValidate();
    EdQtde->setText("1");
    EdAltura->clear();
    EdLargura->clear();
    (EdCodigo->text().isEmpty() ? EdCodigo : EdQtde)->setFocus();
}

PecaVidro TVidracaria::PecaDosCampos() const
{
    PecaVidro p;
    p.recno = recnoAtual_;
    p.codigo = EdCodigo->text().trimmed();
    p.descricao = EdDescricao->text();
    p.qtde = LerMedidaVidro(EdQtde);
    p.altura = LerMedidaVidro(EdAltura);
    p.largura = LerMedidaVidro(EdLargura);
    p.unitario = unitarioAtual_;
    return p;
}

void TVidracaria::MostrarPeca(const PecaVidro& p)
{
    recnoAtual_ = p.recno;
    unitarioAtual_ = p.unitario;
    EdCodigo->setText(p.codigo);
    EdDescricao->setText(p.descricao);
    EdQtde->setText(TextoMedidaVidro(p.qtde, 0));
    EdAltura->setText(TextoMedidaVidro(p.altura, 3));
    EdLargura->setText(TextoMedidaVidro(p.largura, 3));
}

void TVidracaria::VidroCodigoValidate()
{
    PecaVidro p = PecaDosCampos();
    if (p.codigo.isEmpty())
        return;
    if (const QString recusa = regras_->ProdutoPeca(p, "1"); !recusa.isEmpty()) {
        MostrarMensagem(recusa, "Alerta", "ERRO");
        EdCodigo->clear();
        EdDescricao->clear();
        unitarioAtual_ = 0;
        EdCodigo->setFocus();
        return;
    }
    EdDescricao->setText(p.descricao);
    unitarioAtual_ = p.unitario;
}

void TVidracaria::CortarValidate(bool alturaAlterada)
{
    PecaVidro p = PecaDosCampos();
    if (p.codigo.isEmpty())
        return;
    const ArredondamentoVidro modo = regras_->ArredondamentoPeca(p.codigo);
    CalcularPecaVidro(p, modo);
    if (sender() != EdQtde)
        EdCentro->setText(TextoMedidaVidro(CentroVidro(p, modo, alturaAlterada), 2));
}

bool TVidracaria::VidroGravar()
{
    PecaVidro p = PecaDosCampos();
    if (const QString recusa = regras_->Gravar(p); !recusa.isEmpty()) {
        MostrarMensagem(recusa, "Alerta", "ERRO", {.cor = Vermelho});
        (p.codigo.isEmpty() ? EdCodigo
         : p.altura == 0    ? EdAltura
         : p.largura == 0   ? EdLargura
                            : EdCodigo)
            ->setFocus();
        return false;
    }
    ultimoCodigo_ = p.codigo;
    ultimaDescricao_ = p.descricao;
    Recarregar();
    NovaPeca();
    return true;
}

void TVidracaria::VidroIncluirClick()
{
    // A piece being typed is saved first; an empty entry only starts a new one.
    if (!EdAltura->text().trimmed().isEmpty() || !EdLargura->text().trimmed().isEmpty()) {
        VidroGravar();
        return;
    }
    NovaPeca();
}

void TVidracaria::VidroExcluirClick()
{
    const int linha = DbgVidro->currentRow();
    if (linha < 0 || !DbgVidro->item(linha, 0))
        return;
    if (MostrarMensagem(NomeUsuario + ", deseja excluir [" + DbgVidro->item(linha, 0)->text() + "] ?",
                        "Responda-me", "?") != "SIM")
        return;
    regras_->Excluir(DbgVidro->item(linha, 0)->data(Qt::UserRole).toString());
    Recarregar();
    NovaPeca();
}

void TVidracaria::VidroLimparClick()
{
    if (MostrarMensagem(NomeUsuario + ", deseja apagar todos os registros ?", "Responda-me", "?") != "SIM")
        return;
    regras_->Limpar();
    Recarregar();
    NovaPeca();
}

void TVidracaria::VidroImprimirClick()
{
    const ChamadaVidracaria& c = regras_->chamada();
    QString cliente;
    if (c.documento()) {
        const ResultSet r =
            QvDbGlobal().Rede.query("select cliente from venda where numero=" + ColocarAspas(c.numero) +
                                    " and empresa=" + ColocarAspas(c.empresa) + " limit 1");
        cliente = r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
    } else {
        cliente =
            ValorCaixa("select cliente from " + TabelaRegistroCaixa() + " limit 1", ConexaoCaixaLocal());
    }
    const QList<QByteArray> linhas =
        regras_->FolhaMedicoes(Settings().text("Empresa"), cliente, c.vendedor, VidroDataEntrega->text());
    TRAWPrinter& impressora = PrintDos();
    impressora.DocumentTitle = "Medicoes para Corte";
    bool ok = impressora.Open();
    for (const QByteArray& l : linhas)
        ok = ok && impressora.WriteLine(l);
    if (!ok) {
        impressora.Abort();
        MostrarMensagem(NomeUsuario + ", não foi possível imprimir as medições: " + impressora.lastError(),
                        "Atenção", "ERRO");
        return;
    }
    if (!impressora.Close())
        MostrarMensagem(NomeUsuario + ", não foi possível imprimir as medições: " + impressora.lastError(),
                        "Atenção", "ERRO");
}

void TVidracaria::VidroTransferirClick(bool orcamento)
{
    // A piece being typed passes the save's checks first.
    if ((!EdAltura->text().trimmed().isEmpty() || !EdLargura->text().trimmed().isEmpty()) && !VidroGravar())
        return;
    QString recusa;
    try {
        recusa = regras_->Transferir(orcamento);
    } catch (const SqlError& e) {
        recusa = NomeUsuario + ", os cortes não foram transferidos: " + e.message();
    }
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    if (!regras_->chamada().documento())
        VidroLimparClick();
    accept();
}

void TVidracaria::ProcurarProduto()
{
    const QString escolhido = TListaProdutosCaixa::Mostrar(
        EmpresaLocal, "Caixa", "tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'");
    if (escolhido.isEmpty())
        return;
    EdCodigo->setText(escolhido);
    VidroCodigoValidate();
}

void TVidracaria::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_F2:
        ProcurarProduto();
        return;
    case Qt::Key_Insert:
        VidroIncluirClick();
        return;
    case Qt::Key_D:
        if (evento->modifiers() & Qt::AltModifier) {
            VidroDataEntrega->setFocus();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(evento);
}
