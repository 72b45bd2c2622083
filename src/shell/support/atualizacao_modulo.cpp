#include "shell/support/atualizacao_modulo.h"

#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/files/file_routines.h"
#include "core/files/report_helpers.h"
#include "core/net/download.h"
#include "core/net/internet.h"
#include "core/net/servicos_rede.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/silent_abort.h"
#include "shell/startup/inicio.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace {
QString Instalacao()
{
    return UnidadeSistema + PastaSistema + "/";
}

QString PastaPacotes()
{
    return Instalacao() + "dsk/";
}

[[noreturn]] void Encerrar()
{
    DesconectarBases();
    FatalStop::now(1);
}

struct Companheiro
{
    const char* modulo;
    const char* programa;
    const char* antigo;
    const char* pacote;
};
const Companheiro Companheiros[] = {
    {"SpedRerazaz", "nivarodesktopsped.exe", "nivarosped.exe", "nivarodesktopsped.zip"},
    {"FinanceiroRerazaz", "nivarodesktopfinanceiro.exe", "nivarofinanceiro.exe",
     "nivarodesktopfinanceiro.zip"},
    {"RelatorioRerazaz", "nivarodesktoprelatorio.exe", "nivarorelatorio.exe", "nivarodesktoprelatorio.zip"},
};

// A companion whose program is dated after 2024 is current.
bool CompanheiroAtual(const Companheiro& c)
{
    const QFileInfo info(Instalacao() + c.programa);
    return info.exists() && info.lastModified().date().year() > 2024;
}

void AtualizarCompanheiros()
{
    for (const Companheiro& c : Companheiros) {
        if (NomeModuloRerazaz == c.modulo || CompanheiroAtual(c))
            continue;
        const QString base = QString(c.pacote).chopped(4);
        for (const QString& velho : {PastaPacotes() + c.pacote, PastaPacotes() + base + ".exe",
                                     Instalacao() + c.programa, Instalacao() + c.antigo})
            QFile::remove(velho);
        if (!BaixarPacoteConferido(PastaPacotes(), QString(PastaAtualizacoes) + c.pacote, c.pacote))
            Encerrar();
        if (!DescompactarArquivo(PastaPacotes(), c.pacote, Instalacao()))
            Encerrar();
        QFile::remove(PastaPacotes() + c.pacote);
    }
}
} // namespace

bool VersaoNuvemMaisNova(const QString& instalada, const QString& nuvem)
{
    if (nuvem.trimmed().isEmpty())
        return false;
    try {
        return VersaoParaNumero(instalada) < VersaoParaNumero(nuvem);
    } catch (const std::invalid_argument& e) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem(QString::fromUtf8(e.what()), "Atenção", "ERRO", opcoes);
        return false;
    }
}

bool BaixarPacoteConferido(const QString& pasta, const QString& remoto, const QString& arquivo)
{
    if (!BaixarArquivo(pasta, remoto, arquivo, "S", "S", true, nullptr, nullptr, "S", nullptr,
                       TransferPurpose::UpdatePackage))
        return false;
    const ResultadoDigest digest = ConferirDigest(pasta, remoto, arquivo);
    if (digest == ResultadoDigest::Confere)
        return true;
    AvisarDigestRecusado(arquivo, digest);
    return false;
}

bool GarantirAtualizador()
{
    if (QFileInfo::exists(Instalacao() + ProgramaAtualizador))
        return true;
    QFile::remove(Instalacao() + "nivarodesktopatualiza.zip");
    QFile::remove(Instalacao() + "nivarodesktopatualiza.exe");
    const bool ok = BaixarPacoteConferido(Instalacao(), QString(PastaAtualizacoes) + PacoteAtualizador,
                                          PacoteAtualizador) &&
                    DescompactarArquivo(Instalacao(), PacoteAtualizador, Instalacao());
    MudarPasta(Instalacao());
    return ok && QFileInfo::exists(Instalacao() + ProgramaAtualizador);
}

QString VersaoNuvem(const QString& nomeDownload)
{
    if (!ConectarGoogle({}, NomeArquivoPrograma))
        return {};
    return BuscarCampo2("modulos", &QvDbGlobal().Google, "nomedownload", nomeDownload, "versao");
}

bool IniciarAtualizador(const QString& pacote)
{
    return QProcess::startDetached(Instalacao() + ProgramaAtualizador, {UnidadeSistema, PastaSistema, pacote},
                                   Instalacao());
}

bool InstalarPacoteModulo(const QString& pacote)
{
    const QString zip = pacote + ".zip";
    QFile::remove(PastaPacotes() + zip);
    if (!BaixarPacoteConferido(PastaPacotes(), QString(PastaAtualizacoes) + zip, zip))
        return false;
    QFile::remove(PastaPacotes() + pacote + ".exe");
    if (!DescompactarArquivo(PastaPacotes(), zip, PastaPacotes()))
        return false;
    return IniciarAtualizador(pacote);
}

void BaixarAtualizacaoModulo(const QString& modulo, const QString& versaoInstalada, const QString& pacote)
{
    // An installation that names no update source and no cloud has nothing to compare with.
    if (HostDownload.trimmed().isEmpty() || Servicos().hostNuvem.trimmed().isEmpty())
        return;
    MostrarAlerta("Verificando versão nova...", 30);
    if (!GarantirAtualizador())
        Encerrar();
    const QString nuvem = VersaoNuvem(modulo);
    if (!VersaoNuvemMaisNova(versaoInstalada, nuvem)) {
        MostrarAlerta("sua versão já é a mais nova !!! Não será necessário atualizar.", 5);
    } else {
        MostrarAlerta("Atualização em andamento aguarde terminar...", 0);
        if (!InstalarPacoteModulo(pacote))
            Encerrar();
        AtualizarCompanheiros();
    }
    DesconectarBases();
    MostrarAlerta({}, 0);
}
