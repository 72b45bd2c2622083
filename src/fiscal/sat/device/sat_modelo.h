#pragma once

// The device interface through which the SAT component runs every operation, and the binding
// that loads a maker's library and calls its sixteen functions. On x86-64 Linux there is one
// calling convention, so the cdecl and stdcall bindings share the one loader and differ only in
// their description.

#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <memory>

class TZEDiSAT;

enum TZEDiSATModelo { satNenhum, satDinamico_cdecl, satDinamico_stdcall, mfe_Integrador_XML };

// The binding's base: every operation not implemented raises EZEDiSATErro. The owner's library
// name, activation code and session number are asked of it at each call, never kept.
class TZEDiSATClass
{
public:
    explicit TZEDiSATClass(TZEDiSAT& dono);
    virtual ~TZEDiSATClass();
    TZEDiSATClass(const TZEDiSATClass&) = delete;
    TZEDiSATClass& operator=(const TZEDiSATClass&) = delete;

    virtual QString NomeModelo() const;
    // True when the answers are the device's bytes, one character each, still in its code page
    // (the maker's library); false when they are text already (the Integrador's files).
    virtual bool RespostaEmBytes() const { return false; }
    virtual void LoadDLLFunctions();
    virtual void UnLoadDLLFunctions();
    virtual void Inicializar();
    virtual void DesInicializar();
    virtual QString AssociarAssinatura(const QString& CNPJvalue, const QString& assinaturaCNPJs);
    virtual QString AtivarSAT(int subComando, const QString& CNPJ, int cUF);
    virtual QString AtualizarSoftwareSAT();
    virtual QString BloquearSAT();
    virtual QString CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento);
    virtual QString ComunicarCertificadoICPBRASIL(const QString& certificado);
    virtual QString ConfigurarInterfaceDeRede(const QString& dadosConfiguracao);
    virtual QString ConsultarNumeroSessao(int cNumeroDeSessao);
    virtual QString ConsultarSAT();
    virtual QString ConsultarStatusOperacional();
    virtual QString DesbloquearSAT();
    virtual QString EnviarDadosVenda(const QString& dadosVenda);
    virtual QString ExtrairLogs();
    virtual QString TesteFimAFim(const QString& dadosVenda);
    virtual QString TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao,
                                           const QString& novoCodigo);
    virtual QString ConsultarUltimaSessaoFiscal();

protected:
    QString NomeDLL() const;
    QString CodigoDeAtivacao() const;
    int NumeroSessao() const;
    [[noreturn]] void ErroNaoImplementado(const QString& operacao) const;

    TZEDiSAT& dono_;
    QString descricao_ = QStringLiteral("Não Definido");
};

struct ChamadaSatPendente;
struct TrabalhadorSat;

// The maker's library opened by path (dlopen) with its functions bound by name. Texts go as
// zero-terminated 8-bit texts (the sale document in UTF-8, as it declares), integers as 32-bit
// values; each answer is copied at once from the library's buffer.
// A device that never answers must not freeze the cash desk: each call runs on the binding's own
// calling thread, which waits for the next call between them, and is waited for up to the
// owner's TempoLimiteResposta. The calling thread is joined before the library is let go (and so
// when the binding goes). A call past its limit is left to finish inside the library on that
// thread, which then ends and is never handed another call (the next call gets a new thread); the
// library stays loaded until the thread is joined, the next call waits for it first, and the
// process's end waits for it a while more: no call's thread is left running unwaited.
class TZEDiSATDinamico : public TZEDiSATClass
{
public:
    TZEDiSATDinamico(TZEDiSAT& dono, const QString& descricao);
    ~TZEDiSATDinamico() override;

    bool RespostaEmBytes() const override { return true; }
    void LoadDLLFunctions() override;
    void UnLoadDLLFunctions() override;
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
    QString ConsultarUltimaSessaoFiscal() override;

    // Joins the threads of the calls left past their limit that end within `espera`; returns how
    // many are still inside their library.
    static int EncerrarChamadasDeixadas(std::chrono::milliseconds espera);

    // The sixteen functions in binding order; the last one may be missing from older libraries.
    static constexpr int kFuncoes = 16;
    static const std::array<const char*, kFuncoes> kNomesFuncoes;

private:
    void CarregarFuncao(int indice);
    void* funcao(int indice) const;
    // Runs `chamada` (which holds copies of every argument) inside the time limit; the answer is
    // copied on the calling thread of the library, before anything else can call into it.
    // `aviso`: what the device may have done all the same, told when it does not answer.
    QString chamar(std::function<const char*()> chamada, const QString& aviso = {});
    // Waits, within the limit, for a call that outlived its own; false while it is still inside.
    bool esperarPendente();
    // The calling thread, made at the first call into the library it holds.
    TrabalhadorSat& trabalhador();
    // Ends the idle calling thread and joins it.
    void encerrarTrabalhador();
    // Hands the calling thread, still inside the library, to the calls left past their limit.
    void deixarTrabalhador(const std::shared_ptr<ChamadaSatPendente>& estado);

    std::shared_ptr<void> biblioteca_;
    std::array<void*, kFuncoes> funcoes_{};
    std::shared_ptr<ChamadaSatPendente> pendente_;
    std::unique_ptr<TrabalhadorSat> trabalhador_;
    // The call being waited for, while it is.
    std::shared_ptr<ChamadaSatPendente> emCurso_;
};

class TZEDiSATDinamico_cdecl : public TZEDiSATDinamico
{
public:
    explicit TZEDiSATDinamico_cdecl(TZEDiSAT& dono)
        : TZEDiSATDinamico(dono, QStringLiteral("Emulador_SAT_Dinamico_cdecl"))
    {}
};

class TZEDiSATDinamico_stdcall : public TZEDiSATDinamico
{
public:
    explicit TZEDiSATDinamico_stdcall(TZEDiSAT& dono)
        : TZEDiSATDinamico(dono, QStringLiteral("Emulador_SAT_Dinamico"))
    {}
};
