#pragma once

// What the SAT component keeps besides its documents: its document and file settings, the parsed
// answer of the last device operation, the device status, and the engine's exception.

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/tipos_dfe.h"
#include "fiscal/dfe/tipos_ssl.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The exception of the SAT engine; its message is shown as it stands.
class EZEDiSATErro : public EZEDiException
{
public:
    using EZEDiException::EZEDiException;
};

// A call the device did not answer within its time limit. The device may still have done it (a
// sale signed): `Sessao` is the session to ask it about.
class EZEDiSATSemResposta : public EZEDiSATErro
{
public:
    EZEDiSATSemResposta(const QString& mensagem, int sessao) : EZEDiSATErro(mensagem), sessao_(sessao) {}
    int Sessao() const { return sessao_; }

private:
    int sessao_;
};

// What the component puts into the identification and issuer groups of every CF-e it prepares.
struct TZEDiSATConfig
{
    double infCFe_versaoDadosEnt = 0.07;
    QString ide_CNPJ; // software house
    int ide_numeroCaixa = 0;
    TpcnTipoAmbiente ide_tpAmb = taHomologacao;
    QString emit_CNPJ;
    QString emit_IE;
    QString emit_IM;
    TpcnRegTrib emit_cRegTrib = RTSimplesNacional;
    TpcnRegTribISSQN emit_cRegTribISSQN = RTISSMicroempresaMunicipal;
    TpcnindRatISSQN emit_indRatISSQN = irSim;
    // Code page of the device's texts; 0: UTF-8 when the text is valid UTF-8, Latin-1 otherwise.
    quint16 PaginaDeCodigo = 0;
    QString ArqSchema;

    bool EhUTF8() const { return PaginaDeCodigo == 65001; }
    void setEhUTF8(bool utf8)
    {
        if (utf8)
            PaginaDeCodigo = 65001;
        else if (PaginaDeCodigo == 65001)
            PaginaDeCodigo = 0;
    }

    // The XML signing library: handed to the component's SSL first, which refuses one this build
    // does not provide (its exception passes through and the library kept is the old one).
    TSSLXmlSignLib XmlSignLib() const { return xmlSignLib_; }
    void setXmlSignLib(TSSLXmlSignLib lib)
    {
        if (AoMudarXmlSignLib)
            AoMudarXmlSignLib(lib);
        xmlSignLib_ = lib;
    }
    // Set by the component: passes the library to its SSL.
    std::function<void(TSSLXmlSignLib)> AoMudarXmlSignLib;

    // The defaults; the component's SSL goes back to no signing library with them.
    void Limpar()
    {
        auto aoMudar = std::move(AoMudarXmlSignLib);
        *this = TZEDiSATConfig();
        AoMudarXmlSignLib = std::move(aoMudar);
        setXmlSignLib(xsNone);
    }

private:
    TSSLXmlSignLib xmlSignLib_ = xsNone;
};

// Whether and where the CF-e files are saved, and the folder rule.
class TZEDiSATConfigArquivos
{
public:
    bool SalvarCFe = false;
    bool SalvarCFeCanc = false;
    bool SalvarEnvio = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;

    bool SepararPorMes() const { return separarPorMes_; }
    void setSepararPorMes(bool v)
    {
        separarPorMes_ = v;
        if (!v)
            separarPorDia_ = false;
    }
    bool SepararPorDia() const { return separarPorDia_; }
    void setSepararPorDia(bool v)
    {
        separarPorDia_ = v;
        if (v)
            separarPorMes_ = true;
    }

    // Held without a trailing separator; read while empty, each becomes the program folder
    // followed by "Vendas", "Cancelamentos" or "Enviado".
    QString PastaCFeVenda();
    QString PastaCFeCancelamento();
    QString PastaEnvio();
    void setPastaCFeVenda(const QString& pasta) { venda_ = SemSeparadorFinal(pasta); }
    void setPastaCFeCancelamento(const QString& pasta) { cancelamento_ = SemSeparadorFinal(pasta); }
    void setPastaEnvio(const QString& pasta) { envio_ = SemSeparadorFinal(pasta); }

    QString PrefixoArqCFe = QStringLiteral("AD");
    QString PrefixoArqCFeCanc = QStringLiteral("ADC");

    // The component's part in the folder rule: the issuer CNPJ of its settings, its document
    // model ("CFe") and its OnCalcPath event.
    std::function<QString()> CNPJConfigurado;
    std::function<QString()> ModeloDF;
    std::function<void(QString& pasta, const QString& cnpj, const QDateTime& data)> OnCalcPath;

    // The folder of a document (ending in "/"): the base (or the sale folder), then the CNPJ,
    // model, year, month and day sub-folders the settings ask for; not created here.
    QString CalcularPasta(const QString& pastaBase, const QString& cnpj, const QDateTime& data);
    void Limpar();

    static QString SemSeparadorFinal(const QString& pasta);

private:
    bool separarPorMes_ = false;
    bool separarPorDia_ = false;
    QString venda_, cancelamento_, envio_;
};

// The parsed answer of the last device operation: "session|code|..." fields.
struct TZEDiSATResposta
{
    int NumeroSessao = 0;
    int CodigoRetorno = 0;
    int CodigoAlerta = 0;
    QString MensagemRetorno;
    int CodigoSEFAZ = 0;
    QString MensagemSEFAZ;
    QStringList Campos;
    QString Texto;

    void Ler(const QString& resposta);
    void Limpar() { *this = TZEDiSATResposta(); }
};

enum TZEDiSATStatusLan { CONECTADO, NAO_CONECTADO };
enum TZEDiSATNivelBateria { ALTO, MEDIO, BAIXO };
enum TZEDiSATEstadoOperacao {
    DESBLOQUEADO,
    BLOQUEIO_SEFAZ,
    BLOQUEIO_CONTRIBUINTE,
    BLOQUEIO_AUTONOMO,
    BLOQUEIO_DESATIVACAO
};

QString StatusLanToStr(TZEDiSATStatusLan v);
TZEDiSATStatusLan StrToStatusLan(const QString& s);
QString NivelBateriaToStr(TZEDiSATNivelBateria v);
TZEDiSATNivelBateria StrToNivelBateria(const QString& s);
QString EstadoOperacaoToStr(TZEDiSATEstadoOperacao v);
TZEDiSATEstadoOperacao StrToEstadoOperacao(const QString& s);

// The device status of the last ConsultarStatusOperacional.
struct TZEDiSATStatus
{
    QString NSERIE;
    QString LAN_MAC;
    TZEDiSATStatusLan STATUS_LAN = CONECTADO;
    TZEDiSATNivelBateria NIVEL_BATERIA = ALTO;
    QString MT_TOTAL;
    QString MT_USADA;
    QDateTime DH_ATUAL;
    QString VER_SB;
    QString VER_LAYOUT;
    QString ULTIMO_CFe;
    QString LISTA_INICIAL;
    QString LISTA_FINAL;
    QDateTime DH_CFe;
    QDateTime DH_ULTIMA;
    QDateTime CERT_EMISSAO;
    QDateTime CERT_VENCIMENTO;
    TZEDiSATEstadoOperacao ESTADO_OPERACAO = DESBLOQUEADO;

    void Limpar() { *this = TZEDiSATStatus(); }
};

// A status date "yyyymmddhhnnss" (missing parts read as zero); an invalid text gives a null value.
QDateTime LerDataStatusSAT(const QString& texto);
