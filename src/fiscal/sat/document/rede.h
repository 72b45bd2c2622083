#pragma once

// The network settings of a SAT device (interface, wireless security, address, proxy), written
// as the "config" document the device's network-configuration function takes, read back from
// such a document and kept in a file.

#include <QString>

namespace cfe {

enum TTipoInterface { infETHE, infWIFI };
enum TSegSemFio { segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE };
enum TTipoLan { lanDHCP, lanPPPoE, lanIPFIX };

QString TipoInterfaceToStr(TTipoInterface v);
TTipoInterface StrToTipoInterface(bool& ok, const QString& s);
QString SegSemFioToStr(TSegSemFio v);
TSegSemFio StrToSegSemFio(bool& ok, const QString& s);
QString TipoLanToStr(TTipoLan v);
TTipoLan StrToTipoLan(bool& ok, const QString& s);

class TRede
{
public:
    TRede() = default;

    TTipoInterface tipoInter = infETHE;
    QString SSID;
    TSegSemFio seg = segNONE;
    QString codigo; // wireless passphrase or key
    TTipoLan tipoLan = lanDHCP;
    QString lanIP, lanMask, lanGW, lanDNS1, lanDNS2;
    QString usuario, senha; // PPPoE
    int proxy = 0;          // 0 none, 1 with settings, 2 transparent
    QString proxy_ip;
    int proxy_porta = 0;
    QString proxy_user, proxy_senha;

    void Clear();
    // Always generated anew, indented by three spaces.
    QString AsXMLString() const;
    void SetXMLString(const QString& xml);
    // File errors raise EZEDiException.
    bool LoadFromFile(const QString& arquivo);
    bool SaveToFile(const QString& arquivo) const;
};

} // namespace cfe
