#pragma once

#include <QString>
#include <QStringList>

class TZEDiNFe;

// The NFC-e form's settings file: the program's own INI file in the program folder (the
// executable's name with ".ini"), shared with the NF-e screen and the point of sale's NFC-e
// engine, which keep keys of their own in it (left as they are). Sections "Geral", "Proxy",
// "danfe" and one named by the company's description. The file is private to the shop's user and
// the proxy password is kept encrypted under the installation's key; a password an older version
// left in the clear is still read, and encrypted at the next save.

// The emitter as the settings pages show it (written, never read back: the page is filled from
// the company's row).
struct EmitenteConfigNFCe
{
    QString Cnpj, IE, RazaoSocial, Fantasia, Fone, Cep, Logradouro, Numero, Complemento, Bairro, CodCidade,
        Cidade, UF;
};

struct ConfiguracaoFormNFCe
{
    QString PathSalvar;
    QString ProxyHost, ProxyPorta, ProxyUser, ProxySenha;
    QString LarguraPagina = QStringLiteral("280");
    QString MargemDireita = QStringLiteral("0");
    QString MargemEsquerda = QStringLiteral("-1");
    QString VersaoSchemas = QStringLiteral("4.00");
    bool DescricaoResumida = false;
    bool VendaVeiculos = false;
    bool GerarPrevia = false;
    bool InformarDuplicata = false;
    EmitenteConfigNFCe Emitente;
    bool Visualizar = false;
    bool ContingenciaAuto = false;
    QString CasasQtde, CasasVenda;
    bool EnviaNumPedido = false;
};

// The settings file: the program folder + the executable's base name + ".ini".
QString ArquivoConfiguracaoNFCe();

// Reads the file (`arquivo` empty: the program's); missing keys give the defaults above. The
// layout version read is kept in VersaoSchemas; the form puts 4.00 back over it.
ConfiguracaoFormNFCe LerConfiguracaoFormNFCe(const QString& empresa, const QString& arquivo = {});
// Writes the keys of the settings pages, the company's under its description; false when the file
// cannot be written. The file is created private to the shop's user.
bool GravarConfiguracaoFormNFCe(const QString& empresa, const ConfiguracaoFormNFCe& c,
                                const QString& arquivo = {});

// The receipt's decimals as the page shows them: quantities at least 0, unit values at least 2.
int CasasQtdeNFCe(const QString& texto);
int CasasVendaNFCe(const QString& texto);

// The proxy of the settings given to the component's web services (host, port, user, password);
// an empty host takes the proxy away.
void AplicarProxyNFCe(TZEDiNFe& componente, const ConfiguracaoFormNFCe& c);

// "Incluir" of the parties allowed to download the note's XML: the digits of `texto` (an
// alphanumeric CNPJ with its letters) appended to
// `lista` (at most 10; an 11-digit CPF or a 14-digit CNPJ with its check digits right). Empty
// when added, else the refusal's text (after the user's name and ", ").
QString IncluirAutorizadoXmlNFCe(const QString& texto, QStringList& lista);

// The parameters of the program's command line the form copies at creation: texts 1 to 5 and 12
// to 15, numbers 6 to 11 (index 0 is the program itself).
struct ParametrosNFCe
{
    QStringList Textos; // 16 entries, index by parameter number
    double Numeros[12] = {};
    QString Empresa() const { return Textos.value(2); }
    QString Numero() const { return Textos.value(3); }
    QString Natureza() const { return Textos.value(4); }
    QString Cliente() const { return Textos.value(5); }
    QString Origem() const { return Textos.value(12); }
    QString Ordem() const { return Textos.value(13); }
    QString Modo() const { return Textos.value(15).trimmed().toUpper(); }
};
ParametrosNFCe LerParametrosNFCe(const QStringList& argumentos);
