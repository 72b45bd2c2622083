/*
 * Prints a chosen contract model for one customer. AtivarContrato loads the customer and opens the
 * dialog; "Siga" then checks what the model needs, either its clauses or one of the customer's
 * sales, fills the report's datasets in a fixed order and prints. Nothing is prepared for printing
 * until those checks have passed, so a refusal leaves the dialog open to be corrected.
 */
#include "account/ui/impressao_contrato.h"
#include "account/ui/impressoras_conta.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/ui/dialog_service.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/modelo_contrato.h"
#include "printing/ui/printer_choice.h"
#include "widgets/glyphs.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* BotaoContrato(const char* nome, const QString& texto, const QString& glifo, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setIcon(QIcon(QPixmap::fromImage(DesenharGlifo(glifo))));
    return b;
}

} // namespace

TNivaroContrato::TNivaroContrato(QWidget* parent) : QDialog(parent)
{
    setObjectName("TNivaroContrato");
    setWindowTitle("Impressão de Contrato");
    // The dialog deletes itself when closed, so it has to be created with new, as
    // AbrirContratoCliente does.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel("Escolha o Contrato", this));
    CbTipoListagem = new QComboBox(this);
    CbTipoListagem->setObjectName("CbTipoListagem");
    raiz->addWidget(CbTipoListagem);
    auto* documento = new QHBoxLayout;
    LbDocumento = new QLabel("Documento ", this);
    DocumentoNumero = new QLineEdit(this);
    DocumentoNumero->setObjectName("DocumentoNumero");
    DocumentoNumero->setToolTip("Último documento");
    documento->addWidget(LbDocumento);
    documento->addWidget(DocumentoNumero);
    raiz->addLayout(documento);
    auto* botoes = new QHBoxLayout;
    BtDefineImpressora = BotaoContrato("BtDefineImpressora", "Setup", "impressora32", this);
    BtSiga = BotaoContrato("BtSiga", "Siga", "siga32", this);
    BtSaida = BotaoContrato("BtSaida", "Esc", "saida32", this);
    for (QPushButton* b : {BtDefineImpressora, BtSiga, BtSaida})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    AjustarTela(this);

    // The list is filled before its signal is connected, so choosing the first item here does not
    // run CbTipoListagemClick. The document field is therefore hidden by hand below.
    CbTipoListagem->addItems(ItensContrato(QvDbGlobal().Rede));
    CbTipoListagem->setCurrentIndex(0);
    LbDocumento->hide();
    DocumentoNumero->hide();

    connect(CbTipoListagem, &QComboBox::currentIndexChanged, this, [this] { CbTipoListagemClick(); });
    connect(BtDefineImpressora, &QPushButton::clicked, this, [] { EscolherImpressora(); });
    connect(BtSiga, &QPushButton::clicked, this, [this] { BtSigaClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { close(); });
}

void TNivaroContrato::AtivarContrato(const QString& recno)
{
    // The customer must be loaded before the dialog runs: the last sale, the search for a sale and
    // the contract's queries all depend on cliente_.
    cliente_ = LerClienteContrato(QvDbGlobal().Rede, recno);
    // The contract prints on the printer this machine's settings name for it, as the invoice does;
    // "Setup" still chooses another.
    SelecionarImpressoraConta("VidaImpressoraContrato");
    adjustSize();
    CbTipoListagem->setFocus();
    ExecModal(*this);
}

void TNivaroContrato::CbTipoListagemClick()
{
    // The item's text decides whether a document is asked for. Each time such an item is chosen,
    // the box is filled again with the customer's last sale and a number typed before is lost.
    const bool venda = CbTipoListagem->currentText().contains("4 -");
    LbDocumento->setVisible(venda);
    DocumentoNumero->setVisible(venda);
    if (venda)
        DocumentoNumero->setText(UltimaVendaContrato(QvDbGlobal().Rede, cliente_.fantasia));
}

void TNivaroContrato::BtSigaClick()
{
    Connection& rede = QvDbGlobal().Rede;
    const int modelo = ModeloDoItem(CbTipoListagem->currentText());
    // An item that gives no model number ends the click without a message.
    if (modelo == 0)
        return;
    VendaContrato venda;
    // Models below the last one print clauses from the configuration, which must not be blank. The
    // last one takes a sale instead.
    if (modelo < ModelosContrato) {
        if (ClausulasContrato(rede, modelo).trimmed().isEmpty()) {
            MostrarMensagem(NomeUsuario + ", defina primeiro as cláusulas do " + "contrato modelo " +
                                QString::number(modelo) + " na configuração !!!",
                            "Atenção", "OK");
            CbTipoListagem->setFocus();
            return;
        }
    } else {
        const QString numero = DocumentoNumero->text().trimmed();
        DocumentoNumero->setText(numero);
        if (numero.isEmpty()) {
            MostrarMensagem(NomeUsuario + ", necessário preencher campo documento !!!", "Atenção", "OK");
            DocumentoNumero->setFocus();
            return;
        }
        // The search takes the customer's name as well as the number, so a sale is looked for
        // among this customer's only.
        const auto achada = VendaDoContrato(rede, numero, cliente_.fantasia);
        if (!achada) {
            MostrarMensagem(NomeUsuario + ", documento não encontrado em " + "movimentação de estoque  !!!",
                            "Atenção", "OK", {.registrar = true});
            DocumentoNumero->setFocus();
            return;
        }
        venda = *achada;
        // The box takes the number as it is stored, which may differ from the way it was typed.
        DocumentoNumero->setText(venda.numero);
    }
    const QString tipoDocumento = TipoDocumentoContrato(cliente_.cgc);
    showMinimized();
    PrepararFast("1");
    const QStringList consultas = ConsultasContrato(modelo, cliente_, venda);
    // Query i opens dataset i + 1, so the order of the list decides which dataset the model finds
    // its data in.
    for (qsizetype i = 0; i < consultas.size(); ++i)
        AbrirSql(DbFrp()->Zq(int(i) + 1), &rede, consultas[i]);
    // A company without its own logo prints the configuration's.
    if (modelo < ModelosContrato) {
        // The third dataset holds the company. It is reopened in place when it has no row, no logo
        // field or an empty logo, so the model still finds the company in the same dataset. The
        // null test on the field must come before its bytes are read.
        Dataset& empresa = DbFrp()->Zq(3);
        const Field* logo = empresa.findField("logomarca");
        if (empresa.isEmpty() || !logo || logo->asBytes().isEmpty())
            AbrirSql(empresa, &rede, ConsultaEmpresaPadraoContrato);
    }
    RegistrarModelosContrato();
    // The user's own company name stands in when the session has no registered one.
    const QString empresa = EstadoVariaveis().EmpresaRazaoSocial.isEmpty()
                                ? EmpresaUsuario
                                : EstadoVariaveis().EmpresaRazaoSocial;
    const QString cidadeData =
        Settings().text("CidadeEmpresa").trimmed() + ", " + DataPorExtenso(CodificarData(DataHoje()));
    ImprimirFast(ModeloImpressaoContrato(modelo), empresa, cidadeData, tipoDocumento, CbTipoListagem, {});
    // This closes the preparation made by the "1" call above, once the print call has returned.
    PrepararFast("0");
    showNormal();
}

void AbrirContratoCliente(const QString& recno, QWidget* chamador)
{
    // The caller may be null. AtivarContrato returns only when the modal dialog ends, and the
    // caller is maximised after that; the new dialog needs no delete because it frees itself on
    // closing.
    if (chamador)
        chamador->showMinimized();
    (new TNivaroContrato)->AtivarContrato(recno);
    if (chamador)
        chamador->showMaximized();
}
