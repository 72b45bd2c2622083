#pragma once

// Issuing the NFS-e of a movement (a sale, a service order or a production order) without a
// window: the issuer, the taker and the movement read from the tables, the company's NFS-e
// choices, the TX2 the engine converts, the RPS number, and what the provider's replies write
// back to the movement and its receivables. The screen asks the questions and shows the answers.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

using LinhaNFSe = QHash<QString, QString>;

struct EmitenteNFSe
{
    QString cnpj, inscricaoMunicipal, inscricaoEstadual, razao, fantasia, logradouro, numero, complemento,
        bairro, cidade, uf, cep, fone, codigoCidade, codigoCnae, email;
};

struct TomadorNFSe
{
    QString cnpj, cpf, razao, fantasia, inscricaoEstadual, inscricaoMunicipal, tipoEndereco, endereco, numero,
        complemento, bairro, cidade, codigoCidade, uf, cep, telefone, pais, email;
};

// The movement's header as the screen shows it.
struct MovimentoNFSe
{
    QString tabela, tabelaItens; // venda/vendadet, os/osdet, producao/produtos
    QString recno, empresa, numero, cfop, serie, rps, nf, dataEmissao, protocolo, cupom, acrescimo;
    QString ordem; // the items' order column
};

// The company's NFS-e choices (the columns nfse* of `empresa`), as the settings page holds them.
struct ConfiguracaoNFSe
{
    QString natureza, regime, tipo, incentivo, iss, codigoTributacao, certificado, logo, cidade;
    bool enviarEmail = true;
    int ambiente = 1;  // 0 production, 1 homologation
    int tipoEnvio = 1; // 0 synchronous, 1 asynchronous
    int impressao = 0; // 0 RPS, 1 NFS-e
};

// A credential the company's provider asks for (a login, a password, an access key...), by the
// name the provider's layout reads from the Extras list.
struct CredencialNFSe
{
    QString nome, valor;
};
using CredenciaisNFSe = std::vector<CredencialNFSe>;
// The Extras text of the filled credentials ("Login=x;Senha=y").
QString ExtrasDasCredenciais(const CredenciaisNFSe& credenciais);
// The first credential whose value the Extras list cannot carry (a ";" ends a value there);
// empty when every one can.
QString CredencialRecusada(const CredenciaisNFSe& credenciais);
// False when the credentials, encrypted, are longer than the company row keeps.
bool CredenciaisCabem(const CredenciaisNFSe& credenciais);
// A credential shown masked on the screen: every one but a login or a user's CPF.
bool CredencialSecreta(const QString& nome);

// The header and item tables of a movement number: "OS" service orders, "OP" production orders,
// anything else a sale.
void TabelasDoMovimento(const QString& numero, QString& tabela, QString& tabelaItens);
// The taker is a supplier for the purchase-like codes (FR, DF, CP, EI, CC).
bool TomadorEhFornecedor(const QString& numero);

class EmissaoNFSe
{
public:
    explicit EmissaoNFSe(Connection& rede) : rede_(rede) {}

    EmitenteNFSe Emitente;
    TomadorNFSe Tomador;
    MovimentoNFSe Movimento;

    // Reads the issuer, the taker and the movement. False, with the reason in `recusa`, when the
    // movement is missing or its total is below zero or zero.
    bool Carregar(const QString& empresa, const QString& numero, const QString& clienteFantasia,
                  QString& recusa, const QString& ordem = {});

    ConfiguracaoNFSe LerConfiguracao(const QString& empresa) const;
    void GravarConfiguracao(const QString& empresa, const ConfiguracaoNFSe& c) const;
    // The company's provider credentials, kept encrypted under this installation's key in
    // `empresa.nfseCredenciais` (never in the clear in the database, a backup or a listing).
    CredenciaisNFSe LerCredenciais(const QString& empresa) const;
    void GravarCredenciais(const QString& empresa, const CredenciaisNFSe& credenciais) const;
    // The settings page's save: the choices and the credentials in one unit of work.
    void GravarConfiguracaoECredenciais(const QString& empresa, const ConfiguracaoNFSe& c,
                                        const CredenciaisNFSe& credenciais) const;
    // Forgets the company's logo (a file that no longer exists).
    void LimparLogo(const QString& empresa) const;

    // The movement's RPS number; drawn from the "RPS" counter and stored in `rps` and
    // `loterecibo` (one unit of work) only when it has none.
    QString GarantirRps();
    // The same with the number the clerk typed on the screen: a typed number other than the
    // movement's own is stored in its place, unless it is not a number or another movement of the
    // company has it (the RPS numbers of sales, service orders and production orders are one
    // sequence); then the result is empty and `recusa` says why. A drawn number steps over the
    // numbers typed before. Blank: as above.
    QString GarantirRps(const QString& digitado, QString& recusa);

    // The TX2 of the movement (`agora` is the moment of issue).
    QString MontarTx2(const ConfiguracaoNFSe& c, const QDateTime& agora) const;

    // What the replies write back, each in one unit of work with quoted values:
    // the asynchronous send's protocol, with the issue date and kind "E" when the row has none;
    void GravarProtocolo(const QString& protocolo, const QDateTime& agora);
    // the NFS-e number a query brought, in the movement and its receivables;
    void GravarNumeroNFSe(const QString& numeroNfse);
    // the invoice a synchronous send returned: issue date, kind "E" and the number, and the number
    // in the receivables.
    void GravarNotaSincrona(const QString& numeroNfse, const QDateTime& agora);

private:
    std::vector<LinhaNFSe> linhas(const QString& sql) const;
    // The number of another movement of the company whose RPS is `numero`, or empty.
    QString movimentoComRps(const QString& numero) const;
    Connection& rede_;
};

// The component's settings file (section "NFSE") the screen rewrites from the page before every
// operation; false when the program's "Arquivos" folder is missing.
// "CIDADE" is the city key found in the locals file, empty when the company's city is not there
// (the component then runs no city at all, never a default one).
bool GravarDadosComponenteNFSe(const QString& pastaSistema, const EmitenteNFSe& emitente,
                               const ConfiguracaoNFSe& c, const QString& cidade = {});
// A settings file of the engine (the locals file, the servers files): the shop's own in the
// program's "Arquivos" folder when it has one, else the copy shipped with the program.
QString ArquivoNFSeDaLoja(const QString& pastaSistema, const QString& nome);
bool GravarCertificadoComponenteNFSe(const QString& pastaSistema, const QString& certificado);
// The address of the city's services in the servers file of the environment (key "NFSe", the
// one every service falls back to): the shop's own file, else the shipped one.
QString EnderecoServicoNFSe(const QString& pastaSistema, const QString& cidade, bool producao);
// Writes the address the shop typed into its own servers file of the environment (made from the
// shipped one the first time). The reason it was refused (not an http(s) address, no city, no
// "Arquivos" folder, the file not written), or empty.
QString GravarEnderecoServicoNFSe(const QString& pastaSistema, const QString& cidade, bool producao,
                                  const QString& endereco);
// The key of section "LOCAIS" of the locals file naming the city: the city itself, else the city
// without blanks and accents followed by the state (São José, SC: SAOJOSESC); empty when absent.
QString CidadeDoArquivoLocais(const QString& arquivoLocais, const QString& cidade, const QString& uf);
