// The NFC-e QR code and consultation address, by the version in effect for the note's layout and
// the settings: versions 1 and 2 end with a SHA-1 hash that mixes in the taxpayer's security code
// (CSC); version 3 has none and, for a note issued offline, carries a signature made with the
// certificate.

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/xml/validacoes.h"

#include <QCryptographicHash>

namespace {

// Each character of the text as two hexadecimal digits; Sao Paulo, Parana and Mato Grosso do Sul
// read them in lower case.
QString hexadecimalQR(const QString& texto, int cUF)
{
    QString r = QString::fromLatin1(texto.toUtf8().toHex());
    return cUF == 35 || cUF == 41 || cUF == 50 ? r.toLower() : r.toUpper();
}

QString hashQR(const QString& texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toHex())
        .toUpper();
}

QString doisDecimais(double v)
{
    return QString::number(v, 'f', 2);
}

double versaoQRNumero(nfe::TpcnVersaoQrCode v)
{
    return nfe::VersaoQrCodeToDbl(v);
}

// The version as the parameters of the 2.00 and 3.00 QR codes name it, between bars: "|2|", "|3|".
QString versaoQREntreBarras(nfe::TpcnVersaoQrCode v)
{
    return QLatin1Char('|') + QString::fromStdString(nfe::VersaoQrCodeToStr(v)) + QLatin1Char('|');
}

QString juntarEnderecoP(const QString& endereco, const QString& parametros)
{
    return endereco + (endereco.contains(QStringLiteral("?p=")) ? QString() : QStringLiteral("?p=")) +
           parametros;
}

} // namespace

nfe::TpcnVersaoQrCode TZEDiNFe::VersaoQRCodeEfetiva(nfe::TpcnVersaoQrCode configurada,
                                                    nfe::TpcnVersaoDF layout)
{
    if (layout < nfe::ve400)
        return nfe::veqr000;
    return configurada == nfe::veqr000 ? nfe::veqr100 : configurada;
}

QString TZEDiNFe::urlQRCode(int cUF, TpcnTipoAmbiente ambiente, nfe::TpcnVersaoQrCode versao)
{
    return LerURLDeParams(QStringLiteral("NFCe"), CUFtoUF(cUF), ambiente, QStringLiteral("URL-QRCode"),
                          versaoQRNumero(versao));
}

QString TZEDiNFe::cscParaQRCode() const
{
    // No code is made up in its place: a QR code hashed with anything else is refused by the
    // authority and, printed on an offline receipt, cannot be checked by the consumer.
    const QString csc = const_cast<TZEDiNFe*>(this)->Configuracoes().Geral().CSC();
    if (csc.trimmed().isEmpty())
        throw EZEDiNFeException(QStringLiteral(
            "O Código de Segurança do Contribuinte (CSC) da NFC-e não foi informado nas configurações: "
            "o QR Code não pode ser gerado."));
    return csc;
}

QString TZEDiNFe::GetURLQRCode(const nfe::TNFe& nota)
{
    bool ok = false;
    const nfe::TpcnVersaoDF layout = nfe::DblToVersaoDF(ok, nota.infNFe.versao);
    const nfe::TpcnVersaoQrCode versao = VersaoQRCodeEfetiva(Configuracoes().Geral().VersaoQRCode, layout);
    // The key and a CNPJ keep the letters of an alphanumeric CNPJ.
    const QString chave = ChaveDoId(QString::fromStdString(nota.infNFe.Id));
    const bool offline = ExtrairTipoEmissaoChaveAcesso(chave) == 9;
    const int cUF = nota.Ide.cUF;
    const QString ambiente = TpAmbToStr(nota.Ide.tpAmb);
    const QString destinatario =
        (!nota.Dest.idEstrangeiro.empty() ? QString::fromStdString(nota.Dest.idEstrangeiro)
                                          : DigitosCNPJ(QString::fromStdString(nota.Dest.CNPJCPF)))
            .trimmed();
    const QString dia = QString::number(nota.Ide.dEmi.dia).rightJustified(2, QLatin1Char('0'));
    const QString vNF = QString::fromStdString(nota.Total.ICMSTot.vNF.formatar(2));
    const QString vICMS = QString::fromStdString(nota.Total.ICMSTot.vICMS.formatar(2));
    const QString digest = hexadecimalQR(QString::fromStdString(nota.Signature.DigestValue), cUF);
    // The version-1 text, also made for a layout before 4.00, takes its address at 1.00.
    const QString endereco = urlQRCode(cUF, nota.Ide.tpAmb, versao == nfe::veqr000 ? nfe::veqr100 : versao);
    const QString idToken = Configuracoes().Geral().IdCSC();
    const int token = idToken.toInt();

    if (versao == nfe::veqr300) {
        QString p = chave + versaoQREntreBarras(versao) + ambiente;
        if (offline) {
            QString tipo;
            if (!nota.Dest.idEstrangeiro.empty())
                tipo = QStringLiteral("3");
            const QString digitos = DigitosCNPJ(QString::fromStdString(nota.Dest.CNPJCPF));
            if (digitos.size() == 11)
                tipo = QStringLiteral("2");
            if (digitos.size() == 14)
                tipo = QStringLiteral("1");
            p += QLatin1Char('|') + dia + QLatin1Char('|') + vNF + QLatin1Char('|') + tipo +
                 QLatin1Char('|') + destinatario;
            p += QLatin1Char('|') + SSL().CalcHash(p.toUtf8(), dgstSHA1, outBase64, true);
        }
        return juntarEnderecoP(endereco, p);
    }
    if (versao == nfe::veqr200) {
        QString p = chave + versaoQREntreBarras(versao) + ambiente + QLatin1Char('|');
        if (offline)
            p += dia + QLatin1Char('|') + vNF + QLatin1Char('|') + digest + QLatin1Char('|');
        const QString t = QString::number(token);
        return juntarEnderecoP(endereco, p + t + QLatin1Char('|') + hashQR(p + t + cscParaQRCode()));
    }
    const QString emissao =
        hexadecimalQR(QString::fromStdString(nfe::DataHoraComOffset(
                          nota.Ide.dEmi, cUF, Configuracoes().WebServices().TimeZoneConf)),
                      cUF);
    QString p = QStringLiteral("chNFe=") + chave + QStringLiteral("&nVersao=100&tpAmb=") + ambiente;
    if (!destinatario.isEmpty())
        p += QStringLiteral("&cDest=") + destinatario;
    p += QStringLiteral("&dhEmi=") + emissao + QStringLiteral("&vNF=") + vNF + QStringLiteral("&vICMS=") +
         vICMS + QStringLiteral("&digVal=") + digest + QStringLiteral("&cIdToken=");
    const QString t = QString::number(token).rightJustified(6, QLatin1Char('0'));
    const QString hash = hashQR(p + t + cscParaQRCode());
    return endereco + (endereco.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + p + t +
           QStringLiteral("&cHashQRCode=") + hash;
}

QString TZEDiNFe::GetURLQRCodePorParametros(int cUF, TpcnTipoAmbiente ambiente, const QString& chave,
                                            const QString& destinatario, const QDateTime& emissao, double vNF,
                                            double vICMS, const QString& digestValue, double versaoLayout)
{
    bool ok = false;
    const nfe::TpcnVersaoQrCode versao =
        VersaoQRCodeEfetiva(Configuracoes().Geral().VersaoQRCode, nfe::DblToVersaoDF(ok, versaoLayout));
    const QString endereco = urlQRCode(cUF, ambiente, versao);
    // The key as the note names it: the letters of an alphanumeric CNPJ kept, and so the emission
    // type read at its own place.
    const QString digitos = ChaveDoId(chave);
    const QString dest = destinatario.trimmed();
    const QString digest = hexadecimalQR(digestValue, cUF);
    const int token = Configuracoes().Geral().IdCSC().toInt();
    if (versao == nfe::veqr000 || versao == nfe::veqr100) {
        const QString momento = emissao.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                                OffsetDoFuso(Configuracoes().WebServices().TimeZoneConf, cUF, emissao);
        QString p =
            QStringLiteral("chNFe=") + digitos + QStringLiteral("&nVersao=100&tpAmb=") + TpAmbToStr(ambiente);
        if (!dest.isEmpty())
            p += QStringLiteral("&cDest=") + dest;
        p += QStringLiteral("&dhEmi=") + hexadecimalQR(momento, cUF) + QStringLiteral("&vNF=") +
             doisDecimais(vNF) + QStringLiteral("&vICMS=") + doisDecimais(vICMS) +
             QStringLiteral("&digVal=") + digest + QStringLiteral("&cIdToken=");
        const QString t = QString::number(token).rightJustified(6, QLatin1Char('0'));
        return endereco + (endereco.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + p +
               t + QStringLiteral("&cHashQRCode=") + hashQR(p + t + cscParaQRCode());
    }
    QString p = digitos + versaoQREntreBarras(versao) + TpAmbToStr(ambiente) + QLatin1Char('|');
    if (ExtrairTipoEmissaoChaveAcesso(digitos) == 9)
        p += QString::number(emissao.date().day()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('|') +
             doisDecimais(vNF) + QLatin1Char('|') + digest + QLatin1Char('|');
    const QString t = QString::number(token);
    return juntarEnderecoP(endereco, p + t + QLatin1Char('|') + hashQR(p + t + cscParaQRCode()));
}

QString TZEDiNFe::GetURLConsultaNFCe(int cUF, TpcnTipoAmbiente ambiente, double versaoLayout)
{
    bool ok = false;
    const nfe::TpcnVersaoQrCode versao =
        VersaoQRCodeEfetiva(Configuracoes().Geral().VersaoQRCode, nfe::DblToVersaoDF(ok, versaoLayout));
    return LerURLDeParams(QStringLiteral("NFCe"), CUFtoUF(cUF), ambiente, QStringLiteral("URL-ConsultaNFCe"),
                          versaoQRNumero(versao));
}
