// The cash desk's windows in the registry, and the dialogs and sound its rules ask for.

#include "checkout/tela_caixa.h"
#include "checkout/telas_farmacia.h"

#include "checkout/rules/caixa_db.h"
#include "checkout/rules/consultas_caixa.h"
#include "checkout/rules/tom_caixa.h"

#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMediaDevices>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Plays one tone and frees itself when the sound has run out.
void TocarTomNoAudio(const QByteArray& amostras, int taxa)
{
    const QAudioDevice saida = QMediaDevices::defaultAudioOutput();
    // Without an output device the tone is skipped silently.
    if (saida.isNull())
        return;
    QAudioFormat formato;
    formato.setSampleRate(taxa);
    formato.setChannelCount(1);
    formato.setSampleFormat(QAudioFormat::Int16);
    auto* som = new QAudioSink(saida, formato);
    // The buffer is a child of the sink: it must outlive the playback and is freed together with
    // it.
    auto* dados = new QBuffer(som);
    dados->setData(amostras);
    dados->open(QIODevice::ReadOnly);
    // Connected before start so that no state change is missed. Idle comes when the buffer has run
    // dry; deleteLater is used because the sink is still emitting the signal at that moment.
    QObject::connect(som, &QAudioSink::stateChanged, som, [som](QAudio::State estado) {
        if (estado == QAudio::IdleState || estado == QAudio::StoppedState)
            som->deleteLater();
    });
    som->start(dados);
}
} // namespace

// "Controle de validade" in checkout mode: the batches of the product; the cashier picks one
// whose balance covers the quantity.
class TGeralValidadeCaixa : public QDialog
{
public:
    TGeralValidadeCaixa(const QString& codigo, const QString& empresa, double qtde)
        : lotes_(ConexaoCaixaRede(), "Validade"), qtde_(qtde)
    {
        setObjectName("GeralValidade");
        setWindowTitle("Controle de validade");
        // Every batch of the product in this company is listed, earliest expiry first, those
        // without balance included; EfetivaTransferencia refuses them when picked.
        lotes_.setSql("select * from validade where Empresa=" + ColocarAspas(empresa) +
                      " and Codigo=" + ColocarAspas(codigo) + " order by validade");
        lotes_.open();
        auto* raiz = new QVBoxLayout(this);
        grade_ = new QTableView(this);
        grade_->setObjectName("DbgValidade");
        auto* modelo = new DatasetModel(lotes_, this);
        modelo->setColumns({"empresa", "codigo", "lote", "numeroserie", "fabricacao", "validade", "saldo"},
                           {"Empresa", "Código", "Lote", "Número Série", "fabricacao", "Validade", "Saldo"});
        grade_->setModel(modelo);
        grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // EfetivaTransferencia reads the dataset's current row, so the grid's selection has to
        // drive it. This must follow setModel, which gives the view a new selection model.
        modelo->followSelection(grade_->selectionModel());
        raiz->addWidget(grade_);
        auto* botoes = new QHBoxLayout;
        auto* incluir = new QPushButton("Incluir", this);
        incluir->setObjectName("ValidadeIncluir");
        auto* sair = new QPushButton("Saída", this);
        sair->setObjectName("ValidadeSair");
        botoes->addWidget(incluir);
        botoes->addWidget(sair);
        raiz->addLayout(botoes);
        connect(incluir, &QPushButton::clicked, this, [this] { EfetivaTransferencia(); });
        connect(sair, &QPushButton::clicked, this, [this] { reject(); });
    }

    // Moves no stock: it only records the picked batch and closes the dialog. A refusal leaves the
    // dialog open for another pick. With 5 asked, a balance of 3 is refused and a balance of 5 is
    // accepted.
    void EfetivaTransferencia()
    {
        if (lotes_.isEmpty())
            return;
        const double saldo = lotes_.fieldByName("saldo").asFloat();
        if (saldo == 0) {
            MostrarMensagem(ComUsuario(", não existe quantidade alguma para ser transferida !!!"),
                            "Atenção  !!!", "OK", {.cor = Vermelho});
            return;
        }
        if (qtde_ > saldo) {
            MostrarMensagem(ComUsuario(", quantidade superior ao solicitado !!!"), "Atenção  !!!", "OK",
                            {.cor = Vermelho});
            return;
        }
        escolhido = lotes_.fieldByName("lote").asString();
        accept();
    }

    // Escape and closing the window arrive here as well as the exit button, so each of these ways
    // out shows the message and resets the choice to "0".
    void reject() override
    {
        MostrarMensagem(ComUsuario(", a transação não foi concluída a operação anterior será abortada !!!"),
                        "Atenção  !!!", "OK");
        escolhido = QStringLiteral("0");
        QDialog::reject();
    }

    Dataset& lotes() { return lotes_; }
    // "0" stands for no batch chosen, and it is the starting value, so only an accepted pick
    // changes it.
    QString escolhido = QStringLiteral("0");

private:
    Dataset lotes_;
    QTableView* grade_ = nullptr;
    double qtde_ = 0;
};

// The answer is read from the dialog's field, not from the modal result: the batch picked, or "0"
// when the cashier gave up.
QString EscolherLoteNoDialogo(const QString& codigo, const QString& empresa, double qtde)
{
    TGeralValidadeCaixa dialogo(codigo, empresa, qtde);
    ExecModal(dialogo);
    return dialogo.escolhido;
}

// The lambdas build nothing at registration; a window is created when its lambda is called. The
// last two calls hand over the batch dialog and the tone player as plain functions, so the code
// that calls them needs to know nothing of widgets or audio.
void RegistrarJanelasCaixa()
{
    RegistrarJanela("TBalcao", [] { TBalcao::Abrir(); });
    RegistrarJanela("TGeralInfoSistema", [] { (new TGeralInfoSistema)->MostrarInfo(); });
    RegistrarJanela("TRelImportFarmacia", [] { (new TRelImportFarmacia)->show(); });
    RegistrarJanela("TZefraReceitaRetida", [] { (new TZefraReceitaRetida)->showMaximized(); });
    InstalarEscolhaLote(EscolherLoteNoDialogo);
    InstalarTocadorTom(TocarTomNoAudio);
}
