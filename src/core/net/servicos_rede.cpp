/*
 * Holds the addresses and logins of the network services in memory and moves them to and from an
 * INI file. Most settings live in one ServicosRede object, but the download server's three are
 * separate globals that are read and written alongside it. Reading starts from the defaults and
 * overlays what the file contains. Reading, saving and resetting each also pass the CA file on to
 * NetOptions, which keeps its own setting.
 */
#include "core/net/servicos_rede.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/password_transform.h"
#include "platform/net/net_options.h"

#include <QFile>
#include <QSettings>

namespace {
// The one instance behind Servicos(). Callers get a mutable reference, so a change is seen at once
// by code that asks for a service, but reaches the file only through GravarServicosRede.
ServicosRede Atual;

const char* const Arquivo = "servicos.ini";

// Undoes the EmbaralharTextoIni applied on saving; the two must stay a pair or stored passwords
// become unreadable.
QString Senha(const QSettings& s, const QString& chave)
{
    return DesembaralharTextoIni(s.value(chave).toString());
}

// The suffix is glued to the key: "migrador" reads "nuvem/usuariomigrador", and an empty one reads
// "nuvem/usuario". A missing password key keeps the present value, which is plain text and must
// not be unscrambled.
void LerLogin(const QSettings& s, const QString& sufixo, LoginNuvem& login)
{
    login.usuario = s.value("nuvem/usuario" + sufixo, login.usuario).toString();
    login.senha = s.contains("nuvem/senha" + sufixo) ? Senha(s, "nuvem/senha" + sufixo) : login.senha;
}
} // namespace

ServicosRede& Servicos()
{
    return Atual;
}

void RestaurarServicosRede()
{
    // The three download globals are not part of this object and keep their values here.
    Atual = ServicosRede{};
    NetOptions::setCaFile({});
}

void LerServicosRede()
{
    // Needed on a second read: a key since removed from the file falls back to its default, and
    // the staff list, which is appended to below, starts empty instead of doubling.
    RestaurarServicosRede();
    const QString caminho = CaminhoSistema(Arquivo);
    if (QFile::exists(caminho)) {
        const QSettings s(caminho, QSettings::IniFormat);
        // The fallback is the global's current value, so without this key a reload leaves the
        // download address as it was.
        HostDownload = s.value("download/endereco", HostDownload).toString();
        UsuarioDownload = s.value("download/usuario", UsuarioDownload).toString();
        if (s.contains("download/senha"))
            SenhaDownload = Senha(s, "download/senha");
        Atual.hostInternet = s.value("internet/host", Atual.hostInternet).toString();
        Atual.portaInternet = s.value("internet/porta", Atual.portaInternet).toInt();
        Atual.enderecoCep = s.value("cep/endereco", Atual.enderecoCep).toString();
        Atual.chaveCep = s.value("cep/chave", Atual.chaveCep).toString();
        Atual.hostNuvem = s.value("nuvem/host", Atual.hostNuvem).toString();
        Atual.portaNuvem = s.value("nuvem/porta", Atual.portaNuvem).toInt();
        Atual.bancoNuvem = s.value("nuvem/banco", Atual.bancoNuvem).toString();
        LerLogin(s, "", Atual.nuvemGeral);
        LerLogin(s, "migrador", Atual.nuvemMigrador);
        LerLogin(s, "zuzuverida", Atual.nuvemZuzuverida);
        Atual.hostVideoAula = s.value("videoaula/host", Atual.hostVideoAula).toString();
        Atual.bancoVideoAula = s.value("videoaula/banco", Atual.bancoVideoAula).toString();
        Atual.usuarioVideoAula = s.value("videoaula/usuario", Atual.usuarioVideoAula).toString();
        if (s.contains("videoaula/senha"))
            Atual.senhaVideoAula = Senha(s, "videoaula/senha");
        // "Ana; Bia;" gives "Ana" and "Bia": the empty part after the last separator is dropped
        // and the blanks are trimmed.
        for (const QString& nome : s.value("videoaula/equipe").toString().split(';', Qt::SkipEmptyParts))
            Atual.equipeVideoAula << nome.trimmed();
        Atual.arquivoCa = s.value("tls/ca").toString();
        Atual.farmaciaProducao = s.value("farmaciapopular/producao").toString();
        Atual.farmaciaHomologacao = s.value("farmaciapopular/homologacao").toString();
        Atual.farmaciaNamespace = s.value("farmaciapopular/namespace").toString();
        Atual.farmaciaAssinador = s.value("farmaciapopular/assinador").toString();
    }
    // Outside the block on purpose of order: a missing file also ends here, with an empty path.
    NetOptions::setCaFile(Atual.arquivoCa);
}

bool GravarServicosRede()
{
    const QString caminho = CaminhoSistema(Arquivo);
    // Made owner-only before the first password is written into it.
    if (!QFile::exists(caminho)) {
        QFile novo(caminho);
        if (!novo.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner))
            return false;
    }
    {
        // The inner scope destroys the settings object before the permissions are set, so it
        // cannot write to the file afterwards. Keys in the file that are not set here are
        // preserved by QSettings.
        QSettings s(caminho, QSettings::IniFormat);
        s.setValue("download/endereco", HostDownload);
        s.setValue("download/usuario", UsuarioDownload);
        s.setValue("download/senha", EmbaralharTextoIni(SenhaDownload));
        s.setValue("internet/host", Atual.hostInternet);
        s.setValue("internet/porta", Atual.portaInternet);
        s.setValue("cep/endereco", Atual.enderecoCep);
        s.setValue("cep/chave", Atual.chaveCep);
        s.setValue("nuvem/host", Atual.hostNuvem);
        s.setValue("nuvem/porta", Atual.portaNuvem);
        s.setValue("nuvem/banco", Atual.bancoNuvem);
        const std::pair<QString, const LoginNuvem*> logins[] = {{"", &Atual.nuvemGeral},
                                                                {"migrador", &Atual.nuvemMigrador},
                                                                {"zuzuverida", &Atual.nuvemZuzuverida}};
        // These suffixes must match the ones LerServicosRede passes to LerLogin; a new login needs
        // an entry in both places.
        for (const auto& [sufixo, login] : logins) {
            s.setValue("nuvem/usuario" + sufixo, login->usuario);
            s.setValue("nuvem/senha" + sufixo, EmbaralharTextoIni(login->senha));
        }
        s.setValue("videoaula/host", Atual.hostVideoAula);
        s.setValue("videoaula/banco", Atual.bancoVideoAula);
        s.setValue("videoaula/usuario", Atual.usuarioVideoAula);
        s.setValue("videoaula/senha", EmbaralharTextoIni(Atual.senhaVideoAula));
        s.setValue("videoaula/equipe", Atual.equipeVideoAula.join(';'));
        s.setValue("tls/ca", Atual.arquivoCa);
        s.setValue("farmaciapopular/producao", Atual.farmaciaProducao);
        s.setValue("farmaciapopular/homologacao", Atual.farmaciaHomologacao);
        s.setValue("farmaciapopular/namespace", Atual.farmaciaNamespace);
        s.setValue("farmaciapopular/assinador", Atual.farmaciaAssinador);
        // Forces the write now, so that status() can report a disk or access error; left to the
        // destructor, the failure would go unnoticed.
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    // Repeated after saving because the file may have existed with wider permissions, or been
    // replaced by QSettings while writing.
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    NetOptions::setCaFile(Atual.arquivoCa);
    return true;
}
