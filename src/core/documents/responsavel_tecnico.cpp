/*
 * Finds one state's CSRT settings in an ini file with a group for each state. LerCsrt looks for a
 * local copy, downloads it and checks its digest only when there is none, then reads the state's
 * group. CsrtDisponivel only tests that the same path exists.
 */
#include "core/documents/responsavel_tecnico.h"

#include "core/files/file_routines.h"
#include "core/net/download.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString ArquivoCsrt = "listaestados.ini";

bool Ligado(const QString& valor)
{
    const QString v = valor.trimmed().toUpper();
    return v == "1" || v == "S" || v == "SIM" || v == "TRUE";
}

// The file holds the shop's secret codes: only the installation's user reads it.
void ProtegerArquivoCsrt(const QString& arquivo)
{
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

QString PastaCsrt()
{
    return "\\schemas\\idcsrt\\";
}

void LerCsrt(const QString& uf, QString& identificador, QString& csrt, QString& modelos, QString& dataInicio)
{
    // Blanked before anything can fail, so the early returns hand back no stale code. `modelos` is
    // not cleared: the models are added to whatever text the caller passes.
    identificador.clear();
    csrt.clear();
    dataInicio = "01/01/2019";
    const QString arquivo = CaminhoArquivo(PastaCsrt() + ArquivoCsrt);
    CriarPasta(CaminhoArquivo(PastaCsrt()));
    if (!QFileInfo::exists(arquivo)) {
        const QString remoto = "/public/idcsrt/" + ArquivoCsrt;
        if (!BaixarArquivo(PastaCsrt(), remoto, ArquivoCsrt, "S", "S", true))
            return;
        ProtegerArquivoCsrt(arquivo);
        const ResultadoDigest digest = ConferirDigest(PastaCsrt(), remoto, ArquivoCsrt);
        if (digest != ResultadoDigest::Confere) {
            AvisarDigestRecusado(ArquivoCsrt, digest);
            return;
        }
    }
    // Repeated here to cover a file that was already on the machine.
    ProtegerArquivoCsrt(arquivo);
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(uf.trimmed().toUpper());
    identificador = ini.value("idcsrt").toString();
    csrt = ini.value("csrt").toString();
    // With usarhashmod55=S and usarhashmod65=1, ",55,65" is appended.
    for (const char* modelo : {"55", "57", "58", "59", "65"})
        if (Ligado(ini.value(QString("usarhashmod") + modelo).toString()))
            modelos += QString(",") + modelo;
    ini.endGroup();
}

bool CsrtDisponivel()
{
    return QFileInfo::exists(CaminhoArquivo(PastaCsrt() + ArquivoCsrt));
}
