#pragma once

// The client of the tax authority's Integrador program, which watches a pair of folders: a
// command is written as an XML file into the input folder (first as ".tmp", then renamed, so the
// program never reads half a file) and the answer with the same session number is awaited in the
// output folder. The SAT engine's MF-e binding and the web services of the other fiscal documents
// send through it. Activation codes never reach its log nor its backup copies.

#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/sat/device/sat_modelo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TZEDiSAT;
class TZEDiIntegradorPastas;

class EIntegradorException : public EZEDiException
{
public:
    using EZEDiException::EZEDiException;
};

class EComandoIntegradorException : public EZEDiException
{
public:
    using EZEDiException::EZEDiException;
};

// The fields of an answer file: its session and the Integrador's own code and value.
struct TIntegradorResposta
{
    int Identificador = 0;
    QString Codigo;
    QString Valor;
    void Ler(const QString& xml);
    void Limpar() { *this = TIntegradorResposta(); }
};

// The file exchange of one command.
class TComandoIntegrador
{
public:
    explicit TComandoIntegrador(TZEDiIntegradorPastas& dono) : dono_(dono) {}

    QString Erro;
    bool ErroTimeout = false;
    QString RespostaXML;
    TIntegradorResposta IntegradorResposta;

    void Limpar();
    // Drops the command and waits for its answer; the answer text, or EComandoIntegradorException.
    QString EnviarComando(int numeroSessao, const QString& nomeArquivo, int timeoutSegundos,
                          const QString& xml);

private:
    QString CriarArquivo(const QString& nomeBase, const QString& xml);
    void GravarBackup(const QString& nomeArquivo, const QString& conteudo);
    QString AguardarResposta(int numeroSessao);
    [[noreturn]] void Erro_(const QString& mensagem);

    TZEDiIntegradorPastas& dono_;
};

class TZEDiIntegradorPastas : public TZEDiIntegrador
{
public:
    TZEDiIntegradorPastas();
    ~TZEDiIntegradorPastas() override;

    // Trimmed, with one trailing "/".
    const QString& PastaInput() const { return pastaInput_; }
    void setPastaInput(const QString& pasta);
    const QString& PastaOutput() const { return pastaOutput_; }
    void setPastaOutput(const QString& pasta);
    // Copies of commands and answers; none when empty.
    QString PastaBackup;
    int Timeout = 30; // seconds, never less than 25 in use
    QString ArqLOG;
    std::function<void(const QString& linha, bool& tratado)> OnGravarLog;
    std::function<void(int& numeroSessao)> OnGetNumeroSessao;
    // Called after each pause while an answer is waited for (the screen repaints through it).
    std::function<void()> OnAguardar;
    bool ErroTimeout() const { return ComandoIntegrador.ErroTimeout; }
    TComandoIntegrador ComandoIntegrador;

    // The pending command.
    QString NomeMetodo;
    QString NomeComponente;
    int NumeroSessao = 0;
    QStringList Parametros; // "name=value" lines, in order
    QStringList Respostas;

    void LimparComando() override;
    void DefinirParametro(const QString& nome, const QString& valor) override;
    void DefinirNomeMetodo(const QString& nome, bool homologacao) override;
    void DefinirNomeComponente(const QString& nome) override;
    QString Enviar(bool comNumeroSessao) override;
    QStringList CamposResposta() const override { return Respostas; }

    void GerarNumeroSessao();
    QString GerarXML() const;
    void GravarLog(const QString& linha);
    // A text with the secret parameters of the pending command masked.
    QString Mascarado(const QString& texto) const;

private:
    friend class TZEDiSAT;
    void adicionarSat(TZEDiSAT* sat) { sats_.push_back(sat); }
    void removerSat(TZEDiSAT* sat);

    QString pastaInput_;
    QString pastaOutput_;
    std::vector<TZEDiSAT*> sats_;
};

// The MF-e: each SAT operation as a command to the Integrador, answered in the SAT layout.
class TZEDiSATMFe_integrador_XML : public TZEDiSATClass
{
public:
    explicit TZEDiSATMFe_integrador_XML(TZEDiSAT& dono);
    ~TZEDiSATMFe_integrador_XML() override;

    void LoadDLLFunctions() override {}
    void UnLoadDLLFunctions() override {}
    QString AssociarAssinatura(const QString& CNPJvalue, const QString& assinaturaCNPJs) override;
    QString AtivarSAT(int subComando, const QString& CNPJ, int cUF) override;
    QString AtualizarSoftwareSAT() override;
    QString BloquearSAT() override;
    QString CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento) override;
    QString ComunicarCertificadoICPBRASIL(const QString& certificado) override;
    QString ConfigurarInterfaceDeRede(const QString& dadosConfiguracao) override;
    QString ConsultarNumeroSessao(int cNumeroDeSessao) override;
    QString ConsultarSAT() override;
    QString ConsultarStatusOperacional() override;
    QString DesbloquearSAT() override;
    QString EnviarDadosVenda(const QString& dadosVenda) override;
    QString ExtrairLogs() override;
    QString TesteFimAFim(const QString& dadosVenda) override;
    QString TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao,
                                   const QString& novoCodigo) override;

private:
    QString Comando(const QString& metodo, const QList<QPair<QString, QString>>& parametros);

    TZEDiIntegradorPastas& integrador_;
    std::function<void(const QString&, bool&)> logAnterior_;
    std::function<void(int&)> sessaoAnterior_;
    std::function<void()> aguardarAnterior_;
};

// A document made fit for a parameter: line breaks removed and the blanks between elements
// dropped; the values keep their own blanks.
QString LimparXML(const QString& xml);
