#pragma once

#include <QString>
#include <functional>

// The web-service settings of the boleto engine. This installation registers boletos through
// remittance files only: the settings are kept for the banks that add a service of their own.
enum TNivelLog { logNenhum, logSimples, logNormal, logCompleto, logParanoico };
enum TTipoAmbienteWS { tawsProducao, tawsHomologacao, tawsSandBox };
enum TOperacao {
    tpInclui,
    tpAltera,
    tpBaixa,
    tpConsulta,
    tpConsultaDetalhe,
    tpPIXCriar,
    tpPIXCancelar,
    tpPIXConsultar,
    tpCancelar,
    tpTicket
};

struct TZEDiArquivos
{
    TNivelLog LogNivel = logNenhum;
    QString PathGravarRegistro;
    QString NomeArquivoLog;
    std::function<void(const QString& linha, bool& tratado)> OnGravarLog;
    // Copies the level and the two texts, not the event.
    void Assign(const TZEDiArquivos& outro);
};

struct TZEDiDataPeriodo
{
    QString Inicio, Fim;
};

struct TZEDiBoletoWSFiltroConsulta
{
    int IndicadorSituacao = 0;
    TZEDiDataPeriodo DataVencimento, DataMovimento, DataRegistro;
};

class TZEDiWebService
{
public:
    virtual ~TZEDiWebService() = default;
    TTipoAmbienteWS Ambiente = tawsHomologacao;
    TOperacao Operacao = tpInclui;
    QString VersaoDF = QStringLiteral("1.2");
    TZEDiBoletoWSFiltroConsulta Filtro;

    const QString& ArquivoCRT() const { return arquivoCRT_; }
    void SetArquivoCRT(const QString& v) { arquivoCRT_ = v; }
    const QString& ArquivoKEY() const { return arquivoKEY_; }
    void SetArquivoKEY(const QString& v) { arquivoKEY_ = v; }
    const QString& Certificado() const { return certificado_; }
    // A certificate given inline replaces the file named before.
    void SetCertificado(const QString& v)
    {
        certificado_ = v;
        arquivoCRT_.clear();
    }
    const QString& ChavePrivada() const { return chavePrivada_; }
    void SetChavePrivada(const QString& v)
    {
        chavePrivada_ = v;
        arquivoKEY_.clear();
    }
    // No bank service is reached from this class.
    virtual void Enviar();

private:
    QString arquivoCRT_, arquivoKEY_, certificado_, chavePrivada_;
};

struct TConfiguracoesBoleto
{
    TZEDiArquivos Arquivos;
    TZEDiWebService WebService;
};
