// The NFC-e QR code of each version and the consultation address, checked against texts built
// here from the layout's rules; the signature of version 3 is checked with openssl.
#include "notas_exemplo.h"
#include "support/certificados_teste.h"
#include "support/componente_teste.h"
#include "support/qt_printers.h"

#include "fiscal/nfe/component/nfe_exception.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The taxpayer's security code, which ends each hashed text. It has to equal the code that
// ConfigurarComponente gives the component, or none of the expected hashes match.
const QString kCSC = "0123456789ABCDEF0123456789ABCDEF";

// Hash of the UTF-8 bytes as upper-case hexadecimal, the form it takes in the address.
QString sha1(const QString& texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toHex())
        .toUpper();
}

// Each test starts from a fresh component set up for NFC-e and a fresh card sale in the test
// environment. The tests call the component with the note directly and compare whole addresses.
class QRCode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarComponente(nfe, pasta, nullptr, nfe::moNFCe);
        nfe.Configuracoes().Arquivos().setIniServicos(
            QDir(NFE_TEST_DIR).filePath("support/servicos_autoridade.ini"));
        exemplo::NFCeComCartao(nota);
        nota.Ide.tpAmb = taHomologacao;
        // The emission type is the 35th character of the key: 1 here, a normal online issue. The
        // tests that need an offline note use a key with 9 in that place.
        nota.infNFe.Id = "NFe35250311222333000181650010000015201123456787";
        nota.Signature.DigestValue = "YmFzZTY0ZGlnZXN0dmFsdWUxMjM0NTY=";
    }
    QString chave() const { return QString::fromStdString(nota.infNFe.Id).mid(3); }
    QTemporaryDir pasta;
    // The member shares its name with the namespace. This compiles because a name before :: is
    // looked up among namespaces and types only, so nfe::TNFe below still means the namespace.
    TZEDiNFe nfe;
    nfe::TNFe nota;
    // The addresses in the test table begin with this literal text, and the component is expected
    // to return it unchanged.
    const QString base = "{BASE}";
};

TEST_F(QRCode, Versao2EmLinhaEFora)
{
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr200;
    const QString p = chave() + "|2|2|";
    // The address carries the code's identifier, 1, and the hash. The code itself enters only the
    // hash, joined straight after the identifier with no separator.
    EXPECT_EQ(nfe.GetURLQRCode(nota), base + "/qrcode?p=" + p + "1|" + sha1(p + "1" + kCSC));
    // Offline: the day, the total and the digest's characters in hexadecimal, lower case for SP.
    nota.infNFe.Id = "NFe35250311222333000181650010000015209123456780";
    const QString digest = QString::fromLatin1(QByteArray("YmFzZTY0ZGlnZXN0dmFsdWUxMjM0NTY=").toHex());
    // 10 is the day of the issue date 2025-03-10 and 68.39 the note's total. The identifier and
    // the hash follow after them, as in the online form.
    const QString off = chave() + "|2|2|10|68.39|" + digest + "|";
    EXPECT_EQ(nfe.GetURLQRCode(nota), base + "/qrcode?p=" + off + "1|" + sha1(off + "1" + kCSC));
    // The key of an issuer with an alphanumeric CNPJ keeps its letters.
    nota.infNFe.Id = "NFe35250312ABC34501DE35650010000015201123456787";
    const QString alfa = "35250312ABC34501DE35650010000015201123456787|2|2|";
    EXPECT_EQ(nfe.GetURLQRCode(nota), base + "/qrcode?p=" + alfa + "1|" + sha1(alfa + "1" + kCSC));
}

TEST_F(QRCode, Versao1ComECEMDestinatario)
{
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr100;
    nfe.Configuracoes().WebServices().TimeZoneConf = {tzPCN, {}};
    // Version 1 carries the issue time as the hexadecimal codes of its text, offset included, so a
    // wrong time zone changes both this parameter and the hash.
    const QString emissao = QString::fromLatin1(QByteArray("2025-03-10T10:20:30-03:00").toHex());
    const QString digest = QString::fromLatin1(QByteArray("YmFzZTY0ZGlnZXN0dmFsdWUxMjM0NTY=").toHex());
    QString p = "chNFe=" + chave() + "&nVersao=100&tpAmb=2&dhEmi=" + emissao +
                "&vNF=68.39&vICMS=0.00&digVal=" + digest + "&cIdToken=";
    const QString endereco = base + "/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx";
    // Version 1 pads the identifier to six digits, 000001, where version 2 writes 1. The hash
    // covers the parameters up to the identifier, with the code appended.
    EXPECT_EQ(nfe.GetURLQRCode(nota), endereco + "?" + p + "000001&cHashQRCode=" + sha1(p + "000001" + kCSC));
    // With a buyer; the hexadecimal texts upper case outside SP, PR and MS; the hash always is.
    nota.Dest.CNPJCPF = "123.456.789-09";
    nota.Ide.cUF = 33;
    // cDest stands between tpAmb and dhEmi and holds the buyer's number without its punctuation:
    // 123.456.789-09 becomes 12345678909.
    p = "chNFe=" + chave() + "&nVersao=100&tpAmb=2&cDest=12345678909&dhEmi=" + emissao.toUpper() +
        "&vNF=68.39&vICMS=0.00&digVal=" + digest.toUpper() + "&cIdToken=";
    nfe.Configuracoes().Arquivos().setIniServicos(pasta.filePath("rj.ini"));
    QFile tabela(pasta.filePath("rj.ini"));
    ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
    tabela.write("[NFCe_RJ_H]\nURL-QRCode_1.00=http://rj.exemplo/qr?x=1\n");
    tabela.close();
    // The call above has already loaded the first table. Clearing the flag and the parameters read
    // from it makes the next call load the new file.
    nfe.IniServicosCarregado = false;
    nfe.Configuracoes().WebServices().Params.clear();
    // The table's address already has a query (?x=1), so the parameters are joined with & instead
    // of a second question mark.
    EXPECT_EQ(nfe.GetURLQRCode(nota),
              "http://rj.exemplo/qr?x=1&" + p + "000001&cHashQRCode=" + sha1(p + "000001" + kCSC));
}

TEST_F(QRCode, LeiauteAntigoOuVersaoZeroUsamAVersao1)
{
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr200;
    nota.infNFe.versao = 3.10;
    EXPECT_TRUE(nfe.GetURLQRCode(nota).contains("&nVersao=100&"));
    nota.infNFe.versao = 4.00;
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr000;
    EXPECT_TRUE(nfe.GetURLQRCode(nota).contains("&nVersao=100&"));
    // For layout 3.10 the effective version is veqr000 whatever was configured, and the checks
    // above show that veqr000 produces the version 1 text.
    EXPECT_EQ(TZEDiNFe::VersaoQRCodeEfetiva(nfe::veqr300, nfe::ve310), nfe::veqr000);
    EXPECT_EQ(TZEDiNFe::VersaoQRCodeEfetiva(nfe::veqr300, nfe::ve400), nfe::veqr300);
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr200;
    EXPECT_EQ(nfe.GetURLConsultaNFCe(35, taHomologacao, 4.0), base + "/consulta");
    // The version-1 text of an old layout takes the address the table holds for version 1.00.
    nota.infNFe.versao = 3.10;
    nota.Ide.cUF = 33;
    nfe.Configuracoes().Arquivos().setIniServicos(pasta.filePath("rj.ini"));
    QFile tabela(pasta.filePath("rj.ini"));
    ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
    tabela.write("[NFCe_RJ_H]\nURL-QRCode_1.00=http://rj.exemplo/qr\n");
    tabela.close();
    nfe.IniServicosCarregado = false;
    nfe.Configuracoes().WebServices().Params.clear();
    EXPECT_TRUE(nfe.GetURLQRCode(nota).startsWith("http://rj.exemplo/qr?chNFe=" + chave() + "&nVersao=100&"));
}

TEST_F(QRCode, SemCSCNaoHaQRCode)
{
    nfe.Configuracoes().Geral().setCSC("");
    for (nfe::TpcnVersaoQrCode v : {nfe::veqr100, nfe::veqr200}) {
        nfe.Configuracoes().Geral().VersaoQRCode = v;
        // A try block instead of EXPECT_THROW, because the message shown to the user is checked as
        // well.
        try {
            nfe.GetURLQRCode(nota);
            FAIL() << "QR Code sem CSC na versão " << v;
        } catch (const EZEDiNFeException& e) {
            EXPECT_EQ(e.Mensagem(),
                      "O Código de Segurança do Contribuinte (CSC) da NFC-e não foi informado nas "
                      "configurações: o QR Code não pode ser gerado.");
        }
    }
    EXPECT_THROW(nfe.GetURLQRCodePorParametros(35, taHomologacao, chave(), {}, QDateTime::currentDateTime(),
                                               1, 0, "abc", 4.0),
                 EZEDiNFeException);
    // Version 3 has no CSC: it goes on without one.
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr300;
    // An online note in version 3 ends after the environment: no identifier, no hash and no
    // signature.
    EXPECT_EQ(nfe.GetURLQRCode(nota), base + "/qrcode?p=" + chave() + "|3|2");
    // A note of the list is not signed without its QR code.
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr200;
    NotaFiscal& n = AdicionarNFCe(nfe, 31);
    EXPECT_THROW(n.Assinar(), EZEDiNFeException);
}

TEST_F(QRCode, Versao3ForaDeLinhaAssinadaComOCertificado)
{
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr300;
    nota.infNFe.Id = "NFe35250311222333000181650010000015209123456780";
    nota.Dest.CNPJCPF = "11444777000161";
    const QString qr = nfe.GetURLQRCode(nota);
    // After day and total come the type of the buyer's document, 1 for a CNPJ, and its number. The
    // signature is the last field.
    const QString parametros = chave() + "|3|2|10|68.39|1|11444777000161";
    ASSERT_TRUE(qr.startsWith(base + "/qrcode?p=" + parametros + "|")) << qr.toStdString();
    // Base64 has no | in its alphabet, so the last one marks where the signature begins.
    const QByteArray assinatura = QByteArray::fromBase64(qr.mid(qr.lastIndexOf('|') + 1).toLatin1());

    // openssl checks the signature over the parameters with the certificate's public key.
    const CertificadosTeste& c = CertificadosTeste::Obter();
    // The file object is destroyed when the lambda returns, which closes it and puts the data on
    // disk before openssl reads it.
    const auto escrever = [&](const char* nome, const QByteArray& dados) {
        QFile f(pasta.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return f.fileName();
    };
    const QString dados = escrever("dados.txt", parametros.toUtf8());
    const QString sig = escrever("assinatura.bin", assinatura);
    QString saida;
    // Takes the public key out of the certificate. ASSERT, because the verification below needs
    // the file this step writes.
    ASSERT_EQ(Executar("openssl",
                       {"x509", "-in", QDir(c.pasta).filePath("cliente.pem"), "-pubkey", "-noout", "-out",
                        pasta.filePath("publica.pem")},
                       &saida),
              0)
        << saida.toStdString();
    // What is signed is the parameter text alone, without the address before it and without the |
    // that precedes the signature.
    EXPECT_EQ(Executar("openssl",
                       {"dgst", "-sha1", "-verify", pasta.filePath("publica.pem"), "-signature", sig, dados},
                       &saida),
              0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains("Verified OK"));
}

TEST_F(QRCode, PorParametros)
{
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr200;
    const QDateTime emissao(QDate(2025, 3, 10), QTime(10, 20, 30));
    const QString p = chave() + "|2|2|";
    // The key is that of an online issue, so the date, total and digest passed here leave no trace
    // in the address.
    EXPECT_EQ(nfe.GetURLQRCodePorParametros(35, taHomologacao, chave(), {}, emissao, 68.39, 0, "abc", 4.0),
              base + "/qrcode?p=" + p + "1|" + sha1(p + "1" + kCSC));
    // Version 3 in this form keeps the hash, offline data included.
    nfe.Configuracoes().Geral().VersaoQRCode = nfe::veqr300;
    // 616263 is the digest argument "abc" in hexadecimal: a is 61, b is 62, c is 63.
    const QString off = "35250311222333000181650010000015209123456780|3|2|10|68.39|616263|";
    EXPECT_EQ(nfe.GetURLQRCodePorParametros(35, taHomologacao, "35250311222333000181650010000015209123456780",
                                            {}, emissao, 68.39, 0, "abc", 4.0),
              base + "/qrcode?p=" + off + "1|" + sha1(off + "1" + kCSC));
    // The key of an issuer with an alphanumeric CNPJ, as the note names it, keeps its letters and
    // its emission type at its own place.
    const QString alfa = "35250312ABC34501DE35650010000015209123456780|3|2|10|68.39|616263|";
    // The key is passed with its "NFe" prefix, which has to be removed before the emission type is
    // read by position. Counting from the prefix would shift each place by three.
    EXPECT_EQ(nfe.GetURLQRCodePorParametros(35, taHomologacao,
                                            "NFe35250312ABC34501DE35650010000015209123456780", {}, emissao,
                                            68.39, 0, "abc", 4.0),
              base + "/qrcode?p=" + alfa + "1|" + sha1(alfa + "1" + kCSC));
}

} // namespace
