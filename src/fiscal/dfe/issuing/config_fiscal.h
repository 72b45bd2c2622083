#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "fiscal/dfe/tabelas_dfe.h"

class Connection;
class Dataset;
class TZEDiNFe;

// A company's certificate and NF-e/NFC-e settings, one row of `configfiscal` found by
// `id_empresa` (the company's `empresa.recno`). Enumerated settings are kept as the 0-based
// index of the component's enumeration (the layout's code is the index plus one); every value is
// written as quoted text. The certificate password is kept encrypted under this installation's
// key (the company registry's certificate helpers) and is read back only into a component.

// The company a fiscal setting belongs to.
struct EmpresaFiscal
{
    int recno = 0;
    QString descricao;
    QString siglaEstado;
};
std::optional<EmpresaFiscal> LerEmpresaFiscal(const QString& descricao);

// The NF-e or the NFC-e half of the settings.
enum class ModeloConfigFiscal { NFe, NFCe };

struct PaginaConfigFiscal
{
    QString ambiente;             // "0" production, "1" homologation
    QString formaEmissao;         // 0 teNormal ... 8 teOffLine
    QString tipoDanfe;            // "0" portrait, "1" landscape
    QString dataHoraContingencia; // dd/MM/yyyy hh:mm:ss, or empty
    QString motivoContingencia;
};

// The security library choices, each the index of its enumeration; empty when never stored.
struct BibliotecasSsl
{
    std::optional<int> sslLib, cryptLib, httpLib, xmlSignLib, sslType;
};

struct ConfigFiscal
{
    bool existe = false;
    int recno = 0;
    int idEmpresa = 0;
    QByteArray arquivo; // the PFX bytes kept in the database
    QString caminho;    // a PFX file on disk
    QString serial;     // a certificate on a token (PKCS#11)
    bool temSenha = false;
    BibliotecasSsl bibliotecas;
    QString crt;
    PaginaConfigFiscal nfe, nfce;
    QString cfopNfceCab, ncmPadraoVenda, cstPadraoVenda;

    bool temCertificado() const { return !arquivo.isEmpty() || !caminho.isEmpty() || !serial.isEmpty(); }
    const PaginaConfigFiscal& pagina(ModeloConfigFiscal m) const
    {
        return m == ModeloConfigFiscal::NFe ? nfe : nfce;
    }
};

// The company's row, or an empty one (existe false) when it has none.
ConfigFiscal LerConfigFiscal(int idEmpresa);
// The columns a note's load takes of the row (the regime, the NFC-e half and its default NCM; no
// certificate), each named `prefixo` + its name, for a reading that carries them beside others;
// and the settings of such a reading (existe false when its row was missing: a null recno).
// `tabela`: the name the row is joined under in that reading.
QString ColunasConfigFiscalNFCe(const QString& prefixo, const QString& tabela = {});
ConfigFiscal ConfigFiscalDaLeitura(Dataset& ds, int idEmpresa, const QString& prefixo);

// The row of the company, made with the given library choices when missing; its recno.
int GarantirConfigFiscal(int idEmpresa, const BibliotecasSsl& bibliotecas);

// The three ways of giving the certificate. Each checks what it is given (the file opens with
// the password; a token certificate needs its serial and PIN) and answers the reason it was
// refused ("defina a senha do certificado", the file's own reason), or empty; a refused choice
// leaves the row without any certificate, so the next opening starts clean.
QString GravarCertificadoCaminho(int idEmpresa, const QString& arquivo, const QString& senha);
QString GravarCertificadoBanco(int idEmpresa, const QString& arquivo, const QString& senha);
QString GravarCertificadoToken(int idEmpresa, const QString& serial, const QString& pin);
// The certificate password, decrypted, for a component only; empty when none or unreadable.
QString SenhaConfigFiscal(int idEmpresa);
// "Retirar certificado": path, bytes, serial and password emptied.
void RetirarCertificado(int idEmpresa);
// Stores the five library choices of the row.
void GravarBibliotecasSsl(int idEmpresa, const BibliotecasSsl& bibliotecas);
// The library choices the certificate ways select on this platform: the PFX ways the OpenSSL
// stack, a token the PKCS#11 provider (the place of the Windows store).
BibliotecasSsl BibliotecasPfx();
BibliotecasSsl BibliotecasToken();

// The refusal of an emission form the page may not store (the NFC-e takes only the normal and
// the offline form), in the user's words; empty when it may.
QString RecusaFormaEmissaoConfigFiscal(ModeloConfigFiscal modelo, const QString& formaEmissao);

// Saves a page of the dialog (the dialog saves only with an emission form and a CRT chosen,
// and logs the choice): the NFC-e accepts only normal emission and offline contingency;
// an incomplete contingency date-time takes the stored one, else now; an empty reason the
// stored one, else "Falta de comunicação com a internet". `crt` is the CRT code ("1" to "3"),
// shared by both pages. The NFC-e defaults are written by the NFC-e page only. Answers the
// refusal message (empty when saved); `agora` is the date-time of a missing contingency start.
struct GravacaoPaginaFiscal
{
    PaginaConfigFiscal pagina;
    QString crt;
    QString cfopNfceCab, ncmPadraoVenda, cstPadraoVenda; // NFC-e page only
};
QString GravarPaginaConfigFiscal(int idEmpresa, ModeloConfigFiscal modelo, const GravacaoPaginaFiscal& g,
                                 const QString& agora);
// The moment a contingency the dialog saves without its start begins: the database server's, read
// now, so every workstation dates it by the one clock ("dd/MM/yyyy hh:mm:ss"); this machine's only
// while the server's clock was never read.
QString AgoraConfigFiscal();

// Gives a document component the company's certificate, libraries and the settings of the
// component's model (NF-e or NFC-e), reading the row directly. The component's UF is always set;
// without a certificate its certificate and libraries stay as they were. A new note is added
// and carries the stored CRT and contingency start and reason. The DANFE orientation stored for
// the model is the result (empty when none is stored), for the caller's printout.
std::optional<TpcnTipoImpressao> CarregarCertificadoEmpresa(const QString& empresa, TZEDiNFe& componente);

// The TLS version the stored choice gives: nothing older than TLS 1.2 is spoken.
int TipoSslSeguro(int armazenado);
