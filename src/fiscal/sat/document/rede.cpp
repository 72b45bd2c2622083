/*
 * Converts the network settings between a TRede object, a "config" XML document and a file on
 * disk. Saving runs AsXMLString, which turns enums into codes through three lists, then hands the
 * UTF-8 bytes to GravarArquivoSat. Loading goes the other way: the file's line breaks are made
 * uniform and SetXMLString resets the object before filling it. What is written depends on the
 * chosen interface, LAN type and proxy mode, so a saved and reloaded object keeps only the fields
 * of those modes.
 */
#include "fiscal/sat/document/rede.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/sat/document/texto_sat.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace cfe {

namespace {

// The position of a code in each of these three lists is the numeric value of its enumerator, for
// writing and for reading. Reordering a list or its enum alone would silently change the meaning
// of stored documents.
const QStringList kTipoInterface = {QStringLiteral("ETHE"), QStringLiteral("WIFI")};
// The empty first entry stands for segNONE, so an empty text is a valid code here and reads back
// as no security.
const QStringList kSegSemFio = {QString(),
                                QStringLiteral("WEP"),
                                QStringLiteral("WPA"),
                                QStringLiteral("WPA2"),
                                QStringLiteral("WPAPERSONAL"),
                                QStringLiteral("WPAENTERPRISE")};
const QStringList kTipoLan = {QStringLiteral("DHCP"), QStringLiteral("PPPoE"), QStringLiteral("IPFIX")};

// Returns the index of the code, ignoring case: "pppoe" in kTipoLan gives 1, which is lanPPPoE. An
// unknown text gives 0, the same index as the first code, so only `ok` tells the two apart.
int ler(bool& ok, const QString& s, const QStringList& codigos)
{
    for (int i = 0; i < codigos.size(); ++i)
        if (codigos.at(i).compare(s, Qt::CaseInsensitive) == 0) {
            ok = true;
            return i;
        }
    ok = false;
    return 0;
}

QString TxRede(const char* t)
{
    // The field descriptions hold accented letters, so the literals are decoded as UTF-8.
    return QString::fromUtf8(t);
}

} // namespace

QString TipoInterfaceToStr(TTipoInterface v)
{
    // value() gives an empty string for an index outside the list, where at() would not tolerate
    // it.
    return kTipoInterface.value(v);
}
TTipoInterface StrToTipoInterface(bool& ok, const QString& s)
{
    return TTipoInterface(ler(ok, s, kTipoInterface));
}
QString SegSemFioToStr(TSegSemFio v)
{
    return kSegSemFio.value(v);
}
TSegSemFio StrToSegSemFio(bool& ok, const QString& s)
{
    return TSegSemFio(ler(ok, s, kSegSemFio));
}
QString TipoLanToStr(TTipoLan v)
{
    return kTipoLan.value(v);
}
TTipoLan StrToTipoLan(bool& ok, const QString& s)
{
    return TTipoLan(ler(ok, s, kTipoLan));
}

// Assigning a fresh object restores the initialisers in the class, so a field added there is reset
// without a change here.
void TRede::Clear()
{
    *this = TRede();
}

QString TRede::AsXMLString() const
{
    TGerador g;
    g.Opcoes.IdentarXML = true;
    g.Opcoes.TamanhoIdentacao = 3;
    // Every text here is a code, an address, a network's name or a credential the device must get
    // as typed: a passphrase stripped of its accents or of a repeated blank is another passphrase.
    // The texts are only escaped for XML; nothing else of the generator's cleaning applies.
    const auto campo = [&g](TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                            int ocorrencias, const QVariant& valor, const char* descricao) {
        const bool texto = tipo == ctTexto;
        g.wCampo(tipo, TxRede(id), TxRede(tag), qint16(minimo), qint16(maximo), qint16(ocorrencias),
                 texto ? QVariant(EscaparXml(valor.toString())) : valor, TxRede(descricao), !texto);
    };
    g.wGrupo(QStringLiteral("config"));
    campo(ctTexto, "C01", "tipoInter", 1, 4, 1, TipoInterfaceToStr(tipoInter),
          "Tipo de interface de rede utilizada pelo Equipamento");
    // An SSID or key held while the interface is infETHE stays in the object but is left out of
    // the document.
    if (tipoInter == infWIFI) {
        campo(ctTexto, "C02", "SSID", 1, 32, 0, SSID, "Nome da rede sem fio do estabelecimento");
        campo(ctTexto, "C03", "seg", 1, 25, 0, SegSemFioToStr(seg),
              "Se a rede sem fio possui algum tipo de segurança");
        campo(ctTexto, "C04", "codigo", 1, 64, 0, codigo, "Frase ou chave de acesso à rede sem fio");
    }
    campo(ctTexto, "C05", "tipoLan", 1, 8, 1, TipoLanToStr(tipoLan), "Tipo de Rede LAN utilizada");
    // DHCP matches neither this block nor the next, so no credentials or addresses are written for
    // it.
    if (tipoLan == lanPPPoE) {
        campo(ctTexto, "C11", "usuario", 1, 64, 0, usuario,
              "Se a rede necessitar de usuário para obtenção do endereço IP");
        campo(ctTexto, "C12", "senha", 1, 64, 0, senha,
              "Se a rede necessitar de senha para obtenção do endereço IP");
    }
    if (tipoLan == lanIPFIX) {
        campo(ctTexto, "C06", "lanIP", 1, 15, 0, lanIP, "Endereço IP");
        campo(ctTexto, "C07", "lanMask", 1, 15, 0, lanMask, "Máscara de sub-rede");
        campo(ctTexto, "C08", "lanGW", 1, 15, 0, lanGW, "Gateway Padrão");
        campo(ctTexto, "C09", "lanDNS1", 1, 15, 0, lanDNS1, "DNS preferencial");
        campo(ctTexto, "C10", "lanDNS2", 1, 15, 0, lanDNS2, "DNS alternativo");
    }
    campo(ctInteiro, "C13", "proxy", 1, 1, 1, proxy,
          "0= Não usa proxy, 1= Proxy com configuração, 2= Proxy transparente");
    // Both 1 and 2 write the proxy fields; with 0 only the mode itself goes out.
    if (proxy > 0) {
        campo(ctTexto, "C14", "proxy_ip", 1, 15, 0, proxy_ip, "Endereço IP do Servidor Proxy");
        campo(ctInteiro, "C15", "proxy_porta", 1, 5, 0, proxy_porta, "Porta TCP do Servidor Proxy");
        campo(ctTexto, "C16", "proxy_user", 1, 64, 0, proxy_user,
              "Se o proxy necessitar de usuário para navegação");
        campo(ctTexto, "C17", "proxy_senha", 1, 64, 0, proxy_senha,
              "Se o proxy necessitar de senha para navegação");
    }
    g.wGrupo(QStringLiteral("/config"));
    return g.ArquivoFormatoXML;
}

void TRede::SetXMLString(const QString& xml)
{
    // Clearing comes before the search for the group, so a text without "config" leaves the
    // defaults: Ethernet, DHCP and no proxy.
    Clear();
    TLeitor l;
    l.Arquivo = xml;
    if (l.rExtrai(1, QStringLiteral("config")).isEmpty())
        return;
    const auto texto = [&l](const char* tag) {
        return l.rCampo(ctTexto, QString::fromLatin1(tag)).toString();
    };
    const auto inteiro = [&l](const char* tag) {
        return int(l.rCampo(ctInteiro, QString::fromLatin1(tag)).toLongLong());
    };
    bool ok = false;
    // Reading asks for every field whatever the modes are, unlike the writing.
    tipoInter = StrToTipoInterface(ok, texto("tipoInter"));
    SSID = texto("SSID");
    seg = StrToSegSemFio(ok, texto("seg"));
    codigo = texto("codigo");
    tipoLan = StrToTipoLan(ok, texto("tipoLan"));
    lanIP = texto("lanIP");
    lanMask = texto("lanMask");
    lanGW = texto("lanGW");
    lanDNS1 = texto("lanDNS1");
    lanDNS2 = texto("lanDNS2");
    usuario = texto("usuario");
    senha = texto("senha");
    proxy = inteiro("proxy");
    proxy_ip = texto("proxy_ip");
    proxy_porta = inteiro("proxy_porta");
    proxy_user = texto("proxy_user");
    proxy_senha = texto("proxy_senha");
}

bool TRede::LoadFromFile(const QString& arquivo)
{
    QFile f(arquivo);
    // A failed open throws before the object is touched, so the previous settings survive.
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
    const QString texto = QString::fromUtf8(f.readAll());
    // The two-character break comes first in the pattern; otherwise each CR LF pair would count as
    // two breaks and add a blank line.
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A text ending in a line break splits into one extra empty piece, dropped here so that no
    // break is added at the end. An empty file ends up as an empty text.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    SetXMLString(linhas.join(QStringLiteral("\r\n")));
    return true;
}

bool TRede::SaveToFile(const QString& arquivo) const
{
    QString saida;
    // Blank lines are dropped and every remaining line, the last included, ends in CR LF.
    for (const QString& linha : AsXMLString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        saida += linha + QStringLiteral("\r\n");
    // The file holds the network's passphrase and the PPPoE and proxy passwords as the device takes
    // them: readable by its owner alone, an older copy closed to the others as well.
    GravarArquivoSat(arquivo, saida.toUtf8(), true);
    return true;
}

} // namespace cfe
