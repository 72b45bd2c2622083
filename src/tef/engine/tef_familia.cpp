/*
 * Holds the table of gateways that exchange files with a separate program, and turns one of its
 * rows into a gateway object with its paths set. Most rows get the plain text-exchange class,
 * while two types get a class of their own. The Cappta gateway at the end works differently: it
 * loads a library, looks its functions up by name, and has to be initialised before the library is
 * there to call.
 */
#include "tef/engine/tef_componente.h"
#include "tef/engine/tef_gerenciador.h"
#include "tef/engine/tef_paygo.h"

#include <QDir>
#include <QFile>

// The gateway programs of the family live in folders of their own; on this system the drive
// letter of the shops' old installations becomes the root folder, and each path is a setting
// the program may change per gateway.
const std::vector<DescricaoGerenciadorArquivos>& FamiliaGerenciadoresArquivos()
{
    // Each row gives the type, name, program, request, answer, status and temporary file, in that
    // order, so a new row must keep to it. The table is built on the first call and shared by
    // reference afterwards. An empty program, as PayGo has, means that the row names no
    // executable.
    static const std::vector<DescricaoGerenciadorArquivos> familia{
        {gpPayGo, "PagGo", "", "/PAYGO/REQ/intpos.001", "/PAYGO/RESP/intpos.001", "/PAYGO/RESP/intpos.sts",
         "/PAYGO/REQ/intpos.tmp"},
        {gpTefDial, "TEF_DIAL", "/TEF_DIAL/tef_dial.exe", "/TEF_DIAL/req/intpos.001",
         "/TEF_DIAL/resp/intpos.001", "/TEF_DIAL/resp/intpos.sts", "/TEF_DIAL/req/intpos.tmp"},
        {gpTefAuttar, "TEFAuttar", "/Program Files (x86)/Auttar/IntegradorTEF-IP.exe",
         "/Auttar_TefIP/req/intpos.001", "/Auttar_TefIP/resp/intpos.001", "/Auttar_TefIP/resp/intpos.sts",
         "/Auttar_TefIP/req/intpos.tmp"},
        {gpTefDisc, "TEF_Disc", "/TEF_Disc/tef_Disc.exe", "/TEF_Disc/req/intpos.001",
         "/TEF_Disc/resp/intpos.001", "/TEF_Disc/resp/intpos.sts", "/TEF_Disc/req/intpos.tmp"},
        {gpHiperTef, "HiperTEF", "/HiperTEF/HiperTEF.exe", "/HiperTEF/req/IntPos.001",
         "/HiperTEF/resp/IntPos.001", "/HiperTEF/resp/IntPos.sts", "/HiperTEF/req/IntPos.tmp"},
        {gpTefGpu, "TEF_GPU", "/TEF_GPU/GPU.exe", "/TEF_GPU/req/intpos.001", "/TEF_GPU/resp/intpos.001",
         "/TEF_GPU/resp/intpos.sts", "/TEF_GPU/req/intpos.tmp"},
        {gpGoodCard, "GoodCard", "/good/GETGoodMed.exe", "/good/getreq.dat", "/good/getresp.dat",
         "/good/getstat.dat", "/good/gettemp.dat"},
        {gpFoxWin, "FwTEF", "/FwTEF/bin/FwTEF.exe", "/FwTEF/req/intpos.001", "/FwTEF/rsp/intpos.001",
         "/FwTEF/rsp/intpos.sts", "/FwTEF/req/intpos.tmp"},
        {gpPetrocard, "PetroCard", "/CardTech/sac.exe", "/CardTech/req/intpos.001",
         "/CardTech/resp/intpos.001", "/CardTech/resp/intpos.sts", "/CardTech/req/intpos.tmp"},
        {gpCrediShop, "CrediShop", "/tef_cshp/vpos_tef.exe", "/tef_cshp/req/intpos.001",
         "/tef_cshp/resp/intpos.001", "/tef_cshp/resp/intpos.sts", "/tef_cshp/req/intpos.tmp"},
        {gpConvCard, "ConvCard", "/ger_convcard/convcard.exe", "/ger_convenio/tx/crtsol.001",
         "/ger_convenio/rx/crtsol.001", "/ger_convenio/rx/crtsol.ok", "/ger_convenio/tx/crtsol.tmp"},
        {gpCliSiTefModular, "CliSiTefModular", "/Client/ClientSiTef.exe", "/Client/req/intpos.001",
         "/Client/resp/intpos.001", "/Client/resp/intpos.sts", "/Client/req/intpos.tmp"},
        // Direção shares the Dial gateway's folders: only its program differs.
        {gpTefDirecao, "TEF_Direcao", "/DPOS8/Bin/GPDirecao.exe", "/TEF_DIAL/req/intpos.001",
         "/TEF_DIAL/resp/intpos.001", "/TEF_DIAL/resp/intpos.sts", "/TEF_DIAL/req/intpos.tmp"},
        {gpTefElgin, "TEF_Elgin", "/ELGIN/TEFPassivo/E1_TEFPay_Passivo.exe", "/Cliente/req/intpos.001",
         "/Cliente/resp/intpos.001", "/Cliente/resp/intpos.sts", "/Cliente/req/intpos.tmp"},
    };
    return familia;
}

namespace {

// The Auttar integrator is told that a payment or confirmation belongs to a sale of several
// cards (TZEDiTEFDAuttar).
class TZEDiTEFDAuttar : public TZEDiTEFDClassTXT
{
public:
    using TZEDiTEFDClassTXT::TZEDiTEFDClassTXT;

protected:
    void FinalizarRequisicao() override
    {
        VerificarIniciouRequisicao();
        if ((Req.Header == "CRT" || Req.Header == "CNF") && dono_.RespostasPendentes.Count() > 0)
            Req.GravaInformacao(99, 0, "1");
        TZEDiTEFDClassTXT::FinalizarRequisicao();
    }
};

// The integrator installs under the system's program folder, which the environment names; the
// description's path stands when neither variable is set.
QString ProgramaAuttar(const QString& padrao)
{
    // The variable for 32-bit programs is asked first, and a value made only of blanks counts as
    // unset. With it set to D:/Apps the result is D:/Apps/Auttar/IntegradorTEF-IP.exe.
    QString pasta = qEnvironmentVariable("ProgramFiles(x86)").trimmed();
    if (pasta.isEmpty())
        pasta = qEnvironmentVariable("ProgramFiles").trimmed();
    return pasta.isEmpty() ? padrao : QDir(pasta).filePath("Auttar/IntegradorTEF-IP.exe");
}

} // namespace

// Builds the gateway for one row and hands its ownership to the caller. A type that needs
// behaviour of its own must be given a branch here; any type not named falls to TZEDiTEFDClassTXT,
// for which the row alone is enough.
std::unique_ptr<TZEDiTEFDClass> CriarGerenciadorArquivos(TZEDiTEFD& dono,
                                                         const DescricaoGerenciadorArquivos& d)
{
    std::unique_ptr<TZEDiTEFDClass> gp;
    if (d.tipo == gpTefAuttar)
        gp = std::make_unique<TZEDiTEFDAuttar>(dono, d.tipo, d.nome);
    else if (d.tipo == gpPayGo)
        gp = std::make_unique<TZEDiTEFDPayGo>(dono, d);
    else
        gp = std::make_unique<TZEDiTEFDClassTXT>(dono, d.tipo, d.nome);
    // The setters run after construction for every class alike, so these values replace paths a
    // constructor may have set. Just the Auttar program is looked up on the machine instead of
    // being taken straight from the row.
    gp->SetGPExeName(d.tipo == gpTefAuttar ? ProgramaAuttar(d.programa) : QString(d.programa));
    gp->SetArqReq(d.requisicao);
    gp->SetArqResp(d.resposta);
    gp->SetArqSTS(d.status);
    gp->SetArqTemp(d.temporario);
    return gp;
}

// --- Cappta

TZEDiTEFDCappta::TZEDiTEFDCappta(TZEDiTEFD& dono)
    : TZEDiTEFDClass(dono, gpCappta, "Cappta"), biblioteca_(NomeBiblioteca(), NomesFuncoes())
{}

TZEDiTEFDCappta::~TZEDiTEFDCappta() = default;

const QStringList& TZEDiTEFDCappta::NomesFuncoes()
{
    // A function-local static, so the list is ready when the constructor hands it to the library
    // object in its initialiser list. The names must match the library's exported ones exactly,
    // since functions are found by them.
    static const QStringList nomes{"AutenticarPdv",      "CancelarPagamento", "ConfirmarPagamentos",
                                   "DesfazerPagamentos", "EnviarParametro",   "IniciarMultiCartoes",
                                   "PagamentoDebito",    "ReimprimirCupom",   "ReimprimirUltimoCupom"};
    return nomes;
}

// The maker's file name; the loader takes a shared object whatever its extension.
QString TZEDiTEFDCappta::NomeBiblioteca()
{
    return "Cappta.Gp.Api.Com.dll";
}

void* TZEDiTEFDCappta::Funcao(const QString& nome) const
{
    // The result carries no type: the caller must cast it to the function's exact signature, and
    // must not use it once DesInicializar has unloaded the library.
    return biblioteca_.Funcao(nome);
}

void TZEDiTEFDCappta::Inicializar()
{
    // Repeated calls do nothing once the gateway is initialised.
    if (inicializado_)
        return;
    // The library is loaded before the pending transactions are checked, and the flag is set last.
    // An exception from either step therefore leaves the gateway uninitialised, and the next call
    // goes through all the steps again.
    biblioteca_.Carregar(PastaBiblioteca);
    GravarLog(Name() + " Inicializado Cappta");
    VerificarTransacoesPendentesClass(true);
    inicializado_ = true;
}

void TZEDiTEFDCappta::DesInicializar()
{
    // There is no test of the flag here, so the unloading is also requested when Inicializar never
    // ran or failed halfway.
    biblioteca_.Descarregar();
    TZEDiTEFDClass::DesInicializar();
}

void TZEDiTEFDCappta::AtivarGP()
{
    // Always throws, so code that activates gateways in general must be ready to catch
    // EZEDiTEFDErro, or one of its base classes, for this one.
    throw EZEDiTEFDErro("Cappta não pode ser ativado localmente");
}
