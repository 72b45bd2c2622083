/*
 * Gives each printout case its own folder, services, dialogs and NF-e component, and fills that
 * component with notes to print. SetUp wires everything around one temporary folder, and
 * NotaAssinada and NotaAutorizada then add notes to the same `nfe`, configuring it again when the
 * requested model changes. FilaDeCaptura creates a print queue that writes to a file,
 * AguardarTrabalho waits for that file, and TearDown removes the queues noted on the way.
 */
#include "support/ambiente_impressos.h"

#include "fiscal/nfe/component/nfe_exception.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

void DialogosRoteirizados::preview(const report::PreparedReport& relatorio,
                                   const report::PreviewRequest& pedido)
{
    previas.push_back({pedido.caption, relatorio.title, relatorio.pageCount()});
    // The preview is recorded first, so it is already in the list while the print callback runs.
    if (imprimirNaPrevia && pedido.print)
        pedido.print();
}

bool DialogosRoteirizados::setupPrinter(QPrinter&)
{
    ++dialogosDeImpressora;
    return aceitarImpressora;
}

void ImpressosTeste::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    InstalarServicosDFe(std::make_unique<ServicosComPasta>(pasta.path()));
    auto d = std::make_unique<DialogosRoteirizados>();
    // The raw pointer is taken before ownership moves to the report layer; it serves only to read
    // the records and set the answers, and TearDown clears it.
    dialogos = d.get();
    report::InstallReportDialogs(std::move(d));
    ConfigurarComponente(nfe, pasta, nullptr, nfe::moNFe);
    danfe.MostraPreview = false;
    recibo.MostraPreview = false;
    danfe.setZEDiNFe(&nfe);
}

void ImpressosTeste::TearDown()
{
    // The link between printout and component is undone while both members are still alive.
    danfe.setZEDiNFe(nullptr);
    report::InstallReportDialogs(nullptr);
    InstalarServicosDFe(nullptr);
    dialogos = nullptr;
    for (const QString& fila : filas_)
        QProcess::execute(
            QStringLiteral("lpadmin"),
            {QStringLiteral("-h"), qEnvironmentVariable("CUPS_SERVER"), QStringLiteral("-x"), fila});
}

AutoridadeNFe& ImpressosTeste::Autoridade()
{
    if (!autoridade_) {
        autoridade_ = std::make_unique<AutoridadeNFe>();
        // SetUp configured the component with no authority, so it is configured again here,
        // keeping the model last chosen.
        ConfigurarComponente(nfe, pasta, autoridade_.get(), modeloConfigurado_);
    }
    return *autoridade_;
}

NotaFiscal& ImpressosTeste::NotaAssinada(int numero, const std::function<void(nfe::TNFe&)>& ajuste,
                                         nfe::TpcnModeloDF modelo)
{
    if (modelo != modeloConfigurado_) {
        modeloConfigurado_ = modelo;
        ConfigurarComponente(nfe, pasta, autoridade_.get(), modelo);
    }
    NotaFiscal& n = modelo == nfe::moNFCe ? AdicionarNFCe(nfe, numero) : AdicionarVenda(nfe, numero);
    if (ajuste)
        ajuste(n.NFe);
    // Signing comes after the adjustment, so the signature covers what the case changed.
    n.Assinar();
    return n;
}

NotaFiscal& ImpressosTeste::NotaAutorizada(int numero, const std::function<void(nfe::TNFe&)>& ajuste,
                                           bool sincrono, nfe::TpcnModeloDF modelo)
{
    Autoridade();
    if (modelo != modeloConfigurado_) {
        modeloConfigurado_ = modelo;
        ConfigurarComponente(nfe, pasta, autoridade_.get(), modelo);
    }
    TZEDiNFe envio;
    ConfigurarComponente(envio, pasta, autoridade_.get(), modelo);
    NotaFiscal& n = modelo == nfe::moNFCe ? AdicionarNFCe(envio, numero) : AdicionarVenda(envio, numero);
    if (ajuste)
        ajuste(n.NFe);
    // Only this note goes to the authority; the list the printouts read keeps the earlier ones.
    try {
        // The number is increased before the call runs, so a batch that throws still uses up its
        // number.
        envio.Enviar(lote_++, false, sincrono);
    } catch (const EZEDiDFeException& e) {
        // A note the authority denied keeps the answer it got, and the case looks at it; any
        // other failure is the case's own data at fault.
        if (sincrono)
            ADD_FAILURE() << "nota " << numero << " não autorizada: " << e.Mensagem().toStdString();
    }
    NotaFiscal& copia = nfe.NotasFiscais.Add();
    // `envio` and its notes die on return, so the note is rebuilt in `nfe` from its XML, the
    // protocol is copied field by field, and the reference returned is to that copy.
    copia.LerXML(n.XMLDaNota());
    const nfe::TProcNFe& p = n.NFe.procNFe;
    nfe::TProcNFe& c = copia.NFe.procNFe;
    c.tpAmb = p.tpAmb;
    c.verAplic = p.verAplic;
    c.chNFe = p.chNFe;
    c.dhRecbto = p.dhRecbto;
    c.nProt = p.nProt;
    c.digVal = p.digVal;
    c.cStat = p.cStat;
    c.xMotivo = p.xMotivo;
    c.cMsg = p.cMsg;
    c.xMsg = p.xMsg;
    return copia;
}

QString ImpressosTeste::FilaDeCaptura(const QString& sufixo)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT")) {
        ADD_FAILURE() << "no private print scheduler: run through tools/test";
        return {};
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The name comes from the running test, so a case that wants two queues must pass different
    // suffixes.
    const QString nome = QStringLiteral("danfe_%1_%2%3").arg(info->test_suite_name(), info->name(), sufixo);
    const QString saida =
        qEnvironmentVariable("ZEFRA_TEST_CUPS_OUT") + QLatin1Char('/') + nome + QStringLiteral(".prn");
    // AguardarTrabalho waits only for the file to exist, so a leftover from an earlier run would
    // be taken for the new job.
    QFile::remove(saida);
    QProcess lpadmin;
    lpadmin.start(QStringLiteral("lpadmin"),
                  {QStringLiteral("-h"), qEnvironmentVariable("CUPS_SERVER"), QStringLiteral("-p"), nome,
                   QStringLiteral("-v"), QStringLiteral("capture:") + saida, QStringLiteral("-E")});
    lpadmin.waitForFinished(30000);
    EXPECT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();
    filas_ << nome;
    return saida;
}

QByteArray ImpressosTeste::AguardarTrabalho(const QString& arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    // Looks every 20 ms for up to 30 seconds; if the file never appears, the open below fails and
    // the result is empty.
    while (!QFile::exists(arquivo) && relogio.elapsed() < 30000)
        QThread::msleep(20);
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
