#pragma once

// What every printout case starts from: an installation folder of its own (the PDFs' default
// folder), the fiscal layer's services with the pauses counted, the report dialogs answered by the
// case, the NF-e component with the test company's certificate, and, when a case asks for it, the
// authority stand-in that signs off its notes and the private print scheduler's queues.

#include "fiscal/danfe/danfe_rl.h"
#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/report/report_dialogs.h"
#include "support/autoridade_nfe.h"
#include "support/componente_teste.h"
#include "support/qt_printers.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The report dialogs as a case answers them: each preview is recorded (and its print button pressed
// when the case asks), the printer dialog answered from a flag.
class DialogosRoteirizados : public report::ReportDialogs
{
public:
    struct Previa
    {
        QString titulo, documento;
        int paginas = 0;
    };
    void preview(const report::PreparedReport& relatorio, const report::PreviewRequest& pedido) override;
    bool setupPrinter(QPrinter& impressora) override;

    std::vector<Previa> previas;
    bool imprimirNaPrevia = false;
    bool aceitarImpressora = true;
    int dialogosDeImpressora = 0;
};

// The fiscal layer's services of the tests with the installation folder a case's own.
class ServicosComPasta : public ServicosDFeTeste
{
public:
    explicit ServicosComPasta(QString pasta) : pasta_(std::move(pasta)) {}
    QString PastaPrograma() const override { return pasta_; }

private:
    QString pasta_;
};

// The fixture's members are public: the tables of cases reach them through the fixture.
class ImpressosTeste : public ::testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // The stand-in of the tax authority, started on first use.
    AutoridadeNFe& Autoridade();
    // A sale of the NF-e model's examples, numbered, adjusted by the case, signed and sent to the
    // authority: it comes back with its protocol (or the answer the authority was told to give).
    NotaFiscal& NotaAutorizada(int numero, const std::function<void(nfe::TNFe&)>& ajuste = {},
                               bool sincrono = true, nfe::TpcnModeloDF modelo = nfe::moNFe);
    // A note signed but never sent.
    NotaFiscal& NotaAssinada(int numero, const std::function<void(nfe::TNFe&)>& ajuste = {},
                             nfe::TpcnModeloDF modelo = nfe::moNFe);
    QString Pasta(const QString& nome = {}) const
    {
        return nome.isEmpty() ? pasta.path() : pasta.filePath(nome);
    }

    // A queue of the private print scheduler whose jobs land in the returned file; skips the case
    // when the harness started no scheduler.
    QString FilaDeCaptura(const QString& sufixo = {});
    QString NomeFila(int i = 0) const { return filas_.value(i); }
    static QByteArray AguardarTrabalho(const QString& arquivo);

    QTemporaryDir pasta;
    std::unique_ptr<ServicosComPasta> servicosProprios;
    DialogosRoteirizados* dialogos = nullptr;
    TZEDiNFe nfe;
    TZEDiNFeDANFeRL danfe;
    TZEDiNFeDANFCeFortes recibo;

private:
    std::unique_ptr<AutoridadeNFe> autoridade_;
    nfe::TpcnModeloDF modeloConfigurado_ = nfe::moNFe;
    qint64 lote_ = 1;
    QStringList filas_;
};
