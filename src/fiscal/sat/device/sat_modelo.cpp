#include "fiscal/sat/device/sat_modelo.h"

#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/device/zedi_sat.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

TZEDiSATClass::TZEDiSATClass(TZEDiSAT& dono) : dono_(dono) {}

TZEDiSATClass::~TZEDiSATClass() = default;

QString TZEDiSATClass::NomeModelo() const
{
    return descricao_;
}

void TZEDiSATClass::ErroNaoImplementado(const QString& operacao) const
{
    throw EZEDiSATErro(QStringLiteral("Procedure: %1 \r\n não implementada para o SAT: %2\r\n\r\n"
                                      "Ajude no desenvolvimento do ZEDiSAT. \r\nAcesse nosso Forum em: "
                                      "https://forum.zefra.com.br/")
                           .arg(operacao, NomeModelo()));
}

QString TZEDiSATClass::NomeDLL() const
{
    return dono_.NomeDLL();
}

QString TZEDiSATClass::CodigoDeAtivacao() const
{
    return dono_.CodigoDeAtivacao();
}

int TZEDiSATClass::NumeroSessao() const
{
    return dono_.NumeroSessao();
}

void TZEDiSATClass::LoadDLLFunctions()
{
    ErroNaoImplementado(QStringLiteral("LoadDLLFunctions"));
}
void TZEDiSATClass::UnLoadDLLFunctions() {}
void TZEDiSATClass::Inicializar()
{
    LoadDLLFunctions();
}
void TZEDiSATClass::DesInicializar()
{
    UnLoadDLLFunctions();
}
QString TZEDiSATClass::AssociarAssinatura(const QString&, const QString&)
{
    ErroNaoImplementado(QStringLiteral("AssociarAssinatura"));
}
QString TZEDiSATClass::AtivarSAT(int, const QString&, int)
{
    ErroNaoImplementado(QStringLiteral("AtivarSAT"));
}
QString TZEDiSATClass::AtualizarSoftwareSAT()
{
    ErroNaoImplementado(QStringLiteral("AtualizarSoftwareSAT"));
}
QString TZEDiSATClass::BloquearSAT()
{
    ErroNaoImplementado(QStringLiteral("BloquearSAT"));
}
QString TZEDiSATClass::CancelarUltimaVenda(const QString&, const QString&)
{
    ErroNaoImplementado(QStringLiteral("CancelarUltimaVenda"));
}
QString TZEDiSATClass::ComunicarCertificadoICPBRASIL(const QString&)
{
    ErroNaoImplementado(QStringLiteral("ComunicarCertificadoICPBRASIL"));
}
QString TZEDiSATClass::ConfigurarInterfaceDeRede(const QString&)
{
    ErroNaoImplementado(QStringLiteral("ConfigurarInterfaceDeRede"));
}
QString TZEDiSATClass::ConsultarNumeroSessao(int)
{
    ErroNaoImplementado(QStringLiteral("ConsultarNumeroSessao"));
}
QString TZEDiSATClass::ConsultarSAT()
{
    ErroNaoImplementado(QStringLiteral("ConsultarSAT"));
}
QString TZEDiSATClass::ConsultarStatusOperacional()
{
    ErroNaoImplementado(QStringLiteral("ConsultarStatusOperacional"));
}
QString TZEDiSATClass::DesbloquearSAT()
{
    ErroNaoImplementado(QStringLiteral("DesbloquearSAT"));
}
QString TZEDiSATClass::EnviarDadosVenda(const QString&)
{
    ErroNaoImplementado(QStringLiteral("EnviarDadosVenda"));
}
QString TZEDiSATClass::ExtrairLogs()
{
    ErroNaoImplementado(QStringLiteral("ExtrairLogs"));
}
QString TZEDiSATClass::TesteFimAFim(const QString&)
{
    ErroNaoImplementado(QStringLiteral("TesteFimAFim"));
}
QString TZEDiSATClass::TrocarCodigoDeAtivacao(const QString&, int, const QString&)
{
    ErroNaoImplementado(QStringLiteral("TrocarCodigoDeAtivacao"));
}
QString TZEDiSATClass::ConsultarUltimaSessaoFiscal()
{
    ErroNaoImplementado(QStringLiteral("ConsultarUltimaSessaoFiscal"));
}

// ---------------------------------------------------------------------------------------------

const std::array<const char*, TZEDiSATDinamico::kFuncoes> TZEDiSATDinamico::kNomesFuncoes = {
    "AssociarAssinatura",
    "AtivarSAT",
    "AtualizarSoftwareSAT",
    "BloquearSAT",
    "CancelarUltimaVenda",
    "ComunicarCertificadoICPBRASIL",
    "ConfigurarInterfaceDeRede",
    "ConsultarNumeroSessao",
    "ConsultarSAT",
    "ConsultarStatusOperacional",
    "DesbloquearSAT",
    "EnviarDadosVenda",
    "ExtrairLogs",
    "TesteFimAFim",
    "TrocarCodigoDeAtivacao",
    "ConsultarUltimaSessaoFiscal"};

namespace {

enum FuncaoSat {
    fAssociarAssinatura,
    fAtivarSAT,
    fAtualizarSoftwareSAT,
    fBloquearSAT,
    fCancelarUltimaVenda,
    fComunicarCertificadoICPBRASIL,
    fConfigurarInterfaceDeRede,
    fConsultarNumeroSessao,
    fConsultarSAT,
    fConsultarStatusOperacional,
    fDesbloquearSAT,
    fEnviarDadosVenda,
    fExtrairLogs,
    fTesteFimAFim,
    fTrocarCodigoDeAtivacao,
    fConsultarUltimaSessaoFiscal
};

using FSessaoCodigo = const char* (*)(int, const char*);
using FSessaoCodigoTexto = const char* (*)(int, const char*, const char*);
using FSessaoCodigoTextoTexto = const char* (*)(int, const char*, const char*, const char*);

// The library's answer, copied before anything else can call into it; a null answer is empty.
QString copiaResposta(const char* resposta)
{
    return resposta ? QString::fromLatin1(resposta) : QString();
}

// Set while a waiting call lets the program do its other work (OnAguardarResposta): nothing started
// from there may call into a library, on this component or another.
thread_local bool g_dentroDaEspera = false;

} // namespace

// One call into the library, shared by the thread that makes it and the one that waits for it.
struct ChamadaSatPendente
{
    std::mutex trava;
    std::condition_variable fim;
    bool terminada = false;
    QString resposta;
    // What the library raised instead of answering, raised again on the waiting side.
    std::exception_ptr erro;

    // True once the call has left the library, waiting for it until `ate` at most.
    bool terminouAte(std::chrono::steady_clock::time_point ate)
    {
        std::unique_lock<std::mutex> l(trava);
        return fim.wait_until(l, ate, [this] { return terminada; });
    }
};

namespace {

// A call's thread and the library it runs in. The library is held here, never by the thread: when
// this is its last holder it is closed after the thread was joined, on the joining side, so no
// thread is ever inside (or still ending in) a library being closed.
struct LinhaSat
{
    std::shared_ptr<ChamadaSatPendente> estado;
    std::shared_ptr<void> biblioteca;
    std::thread linha;
};

// The calls that outlived their limit, each kept until its thread is joined: a thread nobody waits
// for could still be running (or ending: the library's thread data being destroyed) while the
// next call starts or while the process ends and tears down the libraries and its own state.
// Joined as soon as they are seen to have ended; at the process's end each is waited for a while
// more (the device may still answer), and one that never leaves the library keeps it loaded.
class ChamadasDeixadas
{
public:
    static ChamadasDeixadas& instancia()
    {
        static ChamadasDeixadas c;
        return c;
    }

    ~ChamadasDeixadas()
    {
        if (encerrar(kEsperaNoFim) == 0)
            return;
        // Past the wait the process ends all the same. The thread stays inside the library, which
        // is never closed under it: its hold is kept where nothing releases it.
        static auto* mantidas = new std::vector<std::shared_ptr<void>>;
        for (LinhaSat& l : linhas_) {
            qWarning("SAT: uma chamada ao equipamento ainda não terminou ao fechar o programa.");
            mantidas->push_back(std::move(l.biblioteca));
            l.linha.detach();
        }
        linhas_.clear();
    }

    void deixar(LinhaSat linha)
    {
        encerrar(std::chrono::milliseconds(0));
        const std::lock_guard<std::mutex> l(trava_);
        linhas_.push_back(std::move(linha));
    }

    // Joins every call that ends within `espera`; returns how many are still inside their library.
    int encerrar(std::chrono::milliseconds espera)
    {
        std::vector<LinhaSat> vistas;
        {
            const std::lock_guard<std::mutex> l(trava_);
            vistas.swap(linhas_);
        }
        const auto ate = std::chrono::steady_clock::now() + espera;
        std::vector<LinhaSat> ainda;
        for (LinhaSat& linha : vistas) {
            if (!linha.estado->terminouAte(ate)) {
                ainda.push_back(std::move(linha));
                continue;
            }
            linha.linha.join();
            linha.biblioteca.reset();
        }
        const std::lock_guard<std::mutex> l(trava_);
        for (LinhaSat& linha : ainda)
            linhas_.push_back(std::move(linha));
        return int(linhas_.size());
    }

private:
    ChamadasDeixadas() = default;

    static constexpr std::chrono::seconds kEsperaNoFim{10};
    std::mutex trava_;
    std::vector<LinhaSat> linhas_;
};

// What the caller and the calling thread share: the call handed to it, taken by the thread before
// it runs it, and the word to end once it is idle.
struct PedidosSat
{
    std::mutex trava;
    std::condition_variable pedido;
    std::function<const char*()> chamada;
    std::shared_ptr<ChamadaSatPendente> estado;
    bool encerrar = false;
};

void executarChamada(ChamadaSatPendente& estado, const std::function<const char*()>& chamada)
{
    QString resposta;
    std::exception_ptr erro;
    try {
        resposta = copiaResposta(chamada());
    } catch (...) {
        // Left on this thread it would end the program; the command's caller meets it instead.
        erro = std::current_exception();
    }
    const std::lock_guard<std::mutex> l(estado.trava);
    estado.resposta = std::move(resposta);
    estado.erro = erro;
    estado.terminada = true;
    estado.fim.notify_all();
}

// The calling thread: runs each call handed to it, one at a time, until it is told to end. Told so
// while a call is inside, it ends as soon as that call has returned.
void linhaDeChamadas(const std::shared_ptr<PedidosSat>& pedidos)
{
    for (;;) {
        std::function<const char*()> chamada;
        std::shared_ptr<ChamadaSatPendente> estado;
        {
            std::unique_lock<std::mutex> l(pedidos->trava);
            pedidos->pedido.wait(l, [&pedidos] { return pedidos->estado || pedidos->encerrar; });
            if (!pedidos->estado)
                return;
            chamada = std::move(pedidos->chamada);
            pedidos->chamada = nullptr;
            estado = std::move(pedidos->estado);
            pedidos->estado.reset();
        }
        executarChamada(*estado, chamada);
        // The call's copies of its arguments go before the thread waits again.
        chamada = nullptr;
        const std::lock_guard<std::mutex> l(pedidos->trava);
        if (pedidos->encerrar)
            return;
    }
}

} // namespace

// The binding's calling thread and the library it was made for, held as a call's thread holds it.
struct TrabalhadorSat
{
    std::shared_ptr<PedidosSat> pedidos = std::make_shared<PedidosSat>();
    std::shared_ptr<void> biblioteca;
    std::thread linha;
};

TrabalhadorSat& TZEDiSATDinamico::trabalhador()
{
    if (trabalhador_ && trabalhador_->biblioteca != biblioteca_)
        encerrarTrabalhador();
    if (!trabalhador_) {
        auto t = std::make_unique<TrabalhadorSat>();
        t->biblioteca = biblioteca_;
        t->linha = std::thread([pedidos = t->pedidos] { linhaDeChamadas(pedidos); });
        trabalhador_ = std::move(t);
    }
    return *trabalhador_;
}

void TZEDiSATDinamico::encerrarTrabalhador()
{
    if (!trabalhador_)
        return;
    // Let go while a call waits (the screens' work between the slices of the wait): that call's
    // thread is left to the calls left past their limit, never waited for here.
    if (emCurso_) {
        deixarTrabalhador(emCurso_);
        return;
    }
    {
        const std::lock_guard<std::mutex> l(trabalhador_->pedidos->trava);
        trabalhador_->pedidos->encerrar = true;
        trabalhador_->pedidos->pedido.notify_all();
    }
    trabalhador_->linha.join();
    trabalhador_.reset();
}

void TZEDiSATDinamico::deixarTrabalhador(const std::shared_ptr<ChamadaSatPendente>& estado)
{
    if (!trabalhador_)
        return;
    {
        const std::lock_guard<std::mutex> l(trabalhador_->pedidos->trava);
        trabalhador_->pedidos->encerrar = true;
        trabalhador_->pedidos->pedido.notify_all();
    }
    LinhaSat linha{estado, std::move(trabalhador_->biblioteca), std::move(trabalhador_->linha)};
    trabalhador_.reset();
    ChamadasDeixadas::instancia().deixar(std::move(linha));
}

TZEDiSATDinamico::TZEDiSATDinamico(TZEDiSAT& dono, const QString& descricao) : TZEDiSATClass(dono)
{
    descricao_ = descricao;
    // Made before any binding is whole, so it outlives every binding, even one made at start-up.
    ChamadasDeixadas::instancia();
}

TZEDiSATDinamico::~TZEDiSATDinamico()
{
    UnLoadDLLFunctions();
}

void TZEDiSATDinamico::CarregarFuncao(int indice)
{
    if (funcoes_[indice])
        return;
    const QString nome = NomeDLL();
    const QString erro = QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2")
                             .arg(QString::fromLatin1(kNomesFuncoes[indice]), nome);
    if (nome.contains(QLatin1Char('/')) && !QFileInfo::exists(nome))
        throw EZEDiSATErro(QStringLiteral("Arquivo não encontrado: ") + nome);
    if (!biblioteca_) {
        void* aberta = dlopen(QFile::encodeName(nome).constData(), RTLD_NOW | RTLD_LOCAL);
        if (aberta)
            biblioteca_.reset(aberta, [](void* b) { dlclose(b); });
    }
    if (!biblioteca_)
        throw EZEDiSATErro(erro);
    funcoes_[indice] = dlsym(biblioteca_.get(), kNomesFuncoes[indice]);
    if (!funcoes_[indice])
        throw EZEDiSATErro(erro);
}

void TZEDiSATDinamico::LoadDLLFunctions()
{
    // A library refused half-way is let go with whatever was bound from it: the next attempt,
    // with the library the user names then, binds every function from that one alone.
    try {
        for (int i = 0; i < kFuncoes - 1; ++i)
            CarregarFuncao(i);
    } catch (...) {
        UnLoadDLLFunctions();
        throw;
    }
    try {
        CarregarFuncao(fConsultarUltimaSessaoFiscal);
    } catch (const EZEDiSATErro&) {
        // Older libraries lack it; only that operation then refuses.
    }
}

void TZEDiSATDinamico::UnLoadDLLFunctions()
{
    // A call still inside the library holds its own reference: the library closes once that call
    // has returned and its thread was joined. The idle calling thread is joined here, before.
    encerrarTrabalhador();
    funcoes_.fill(nullptr);
    biblioteca_.reset();
}

bool TZEDiSATDinamico::esperarPendente()
{
    if (!pendente_)
        return true;
    if (!pendente_->terminouAte(std::chrono::steady_clock::now() + dono_.TempoLimiteResposta))
        return false;
    pendente_.reset();
    ChamadasDeixadas::instancia().encerrar(std::chrono::milliseconds(0));
    return true;
}

int TZEDiSATDinamico::EncerrarChamadasDeixadas(std::chrono::milliseconds espera)
{
    return ChamadasDeixadas::instancia().encerrar(espera);
}

QString TZEDiSATDinamico::chamar(std::function<const char*()> chamada, const QString& aviso)
{
    const auto segundos = std::chrono::ceil<std::chrono::seconds>(dono_.TempoLimiteResposta).count();
    if (g_dentroDaEspera)
        throw EZEDiSATErro(QStringLiteral("SAT ocupado!\r\nO equipamento ainda não respondeu ao comando "
                                          "anterior, aguarde e tente novamente."));
    // The device takes one command at a time: one that outlived its limit is waited for first.
    if (!esperarPendente())
        throw EZEDiSATErro(QStringLiteral("SAT ocupado!\r\nO equipamento ainda não respondeu ao comando "
                                          "anterior, aguarde e tente novamente."));
    const auto estado = std::make_shared<ChamadaSatPendente>();
    {
        PedidosSat& pedidos = *trabalhador().pedidos;
        const std::lock_guard<std::mutex> l(pedidos.trava);
        pedidos.chamada = std::move(chamada);
        pedidos.estado = estado;
        pedidos.pedido.notify_all();
    }
    // However this call ends, a calling thread still inside the library is never handed another
    // call: it is left, with the library, to the calls left past their limit (joined by the next
    // command or at the process's end) and the next call gets a thread of its own.
    emCurso_ = estado;
    struct Guarda
    {
        TZEDiSATDinamico& binding;
        const std::shared_ptr<ChamadaSatPendente>& estado;
        ~Guarda()
        {
            binding.emCurso_.reset();
            if (!estado->terminouAte(std::chrono::steady_clock::now()))
                binding.deixarTrabalhador(estado);
            else if (!binding.trabalhador_)
                ChamadasDeixadas::instancia().encerrar(std::chrono::milliseconds(0));
        }
    } guarda{*this, estado};
    std::unique_lock<std::mutex> l(estado->trava);
    const auto limite = std::chrono::steady_clock::now() + dono_.TempoLimiteResposta;
    const auto terminou = [&estado] { return estado->terminada; };
    if (dono_.OnAguardarResposta) {
        // The wait goes in short slices; between them the program repaints its screens.
        constexpr auto fatia = std::chrono::milliseconds(25);
        while (!estado->terminada && std::chrono::steady_clock::now() < limite) {
            l.unlock();
            g_dentroDaEspera = true;
            try {
                dono_.OnAguardarResposta();
            } catch (...) {
                // Whatever the screen's work raised, the device's answer is still waited for.
            }
            g_dentroDaEspera = false;
            l.lock();
            estado->fim.wait_until(l, std::min(limite, std::chrono::steady_clock::now() + fatia), terminou);
        }
    }
    if (!estado->fim.wait_until(l, limite, terminou)) {
        pendente_ = estado;
        throw EZEDiSATSemResposta(QStringLiteral("O SAT não respondeu em %1 segundos à sessão %2.")
                                          .arg(qlonglong(segundos))
                                          .arg(NumeroSessao()) +
                                      (aviso.isEmpty() ? QString() : QStringLiteral("\r\n") + aviso),
                                  NumeroSessao());
    }
    if (estado->erro)
        std::rethrow_exception(estado->erro);
    return estado->resposta;
}

void* TZEDiSATDinamico::funcao(int indice) const
{
    if (!funcoes_[indice])
        throw EZEDiSATErro(QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2")
                               .arg(QString::fromLatin1(kNomesFuncoes[indice]), NomeDLL()));
    return funcoes_[indice];
}

QString TZEDiSATDinamico::AssociarAssinatura(const QString& CNPJvalue, const QString& assinaturaCNPJs)
{
    const QByteArray cnpj = CNPJvalue.toUtf8(), assinatura = assinaturaCNPJs.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTextoTexto>(funcao(fAssociarAssinatura));
    return chamar([f, s = NumeroSessao(), codigo, cnpj, assinatura] {
        return f(s, codigo.constData(), cnpj.constData(), assinatura.constData());
    });
}

QString TZEDiSATDinamico::AtivarSAT(int subComando, const QString& CNPJ, int cUF)
{
    const QByteArray cnpj = CNPJ.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<const char* (*)(int, int, const char*, const char*, int)>(funcao(fAtivarSAT));
    return chamar([f, s = NumeroSessao(), subComando, codigo, cnpj, cUF] {
        return f(s, subComando, codigo.constData(), cnpj.constData(), cUF);
    });
}

QString TZEDiSATDinamico::AtualizarSoftwareSAT()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigo>(funcao(fAtualizarSoftwareSAT));
    return chamar([f, s = NumeroSessao(), codigo] { return f(s, codigo.constData()); });
}

QString TZEDiSATDinamico::BloquearSAT()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigo>(funcao(fBloquearSAT));
    return chamar([f, s = NumeroSessao(), codigo] { return f(s, codigo.constData()); });
}

QString TZEDiSATDinamico::CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento)
{
    const QByteArray c = chave.toUtf8(), dados = dadosCancelamento.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTextoTexto>(funcao(fCancelarUltimaVenda));
    return chamar(
        [f, s = NumeroSessao(), codigo, c, dados] {
            return f(s, codigo.constData(), c.constData(), dados.constData());
        },
        QStringLiteral("O equipamento pode ter cancelado o CF-e: consulte a sessão %1 em \"Consultar Número "
                       "Sessão\" no menu do SAT.")
            .arg(NumeroSessao()));
}

QString TZEDiSATDinamico::ComunicarCertificadoICPBRASIL(const QString& certificado)
{
    const QByteArray cert = certificado.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTexto>(funcao(fComunicarCertificadoICPBRASIL));
    return chamar(
        [f, s = NumeroSessao(), codigo, cert] { return f(s, codigo.constData(), cert.constData()); });
}

QString TZEDiSATDinamico::ConfigurarInterfaceDeRede(const QString& dadosConfiguracao)
{
    const QByteArray dados = dadosConfiguracao.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTexto>(funcao(fConfigurarInterfaceDeRede));
    return chamar(
        [f, s = NumeroSessao(), codigo, dados] { return f(s, codigo.constData(), dados.constData()); });
}

QString TZEDiSATDinamico::ConsultarNumeroSessao(int cNumeroDeSessao)
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<const char* (*)(int, const char*, int)>(funcao(fConsultarNumeroSessao));
    return chamar([f, s = NumeroSessao(), codigo, cNumeroDeSessao] {
        return f(s, codigo.constData(), cNumeroDeSessao);
    });
}

QString TZEDiSATDinamico::ConsultarSAT()
{
    auto f = reinterpret_cast<const char* (*)(int)>(funcao(fConsultarSAT));
    return chamar([f, s = NumeroSessao()] { return f(s); });
}

QString TZEDiSATDinamico::ConsultarStatusOperacional()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigo>(funcao(fConsultarStatusOperacional));
    return chamar([f, s = NumeroSessao(), codigo] { return f(s, codigo.constData()); });
}

QString TZEDiSATDinamico::DesbloquearSAT()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigo>(funcao(fDesbloquearSAT));
    return chamar([f, s = NumeroSessao(), codigo] { return f(s, codigo.constData()); });
}

QString TZEDiSATDinamico::EnviarDadosVenda(const QString& dadosVenda)
{
    const QByteArray dados = dadosVenda.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTexto>(funcao(fEnviarDadosVenda));
    return chamar(
        [f, s = NumeroSessao(), codigo, dados] { return f(s, codigo.constData(), dados.constData()); },
        QStringLiteral("O equipamento pode ter emitido o CF-e: consulte a sessão %1 em \"Consultar Número "
                       "Sessão\" no menu do SAT antes de enviar a venda de novo.")
            .arg(NumeroSessao()));
}

QString TZEDiSATDinamico::ExtrairLogs()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigo>(funcao(fExtrairLogs));
    return chamar([f, s = NumeroSessao(), codigo] { return f(s, codigo.constData()); });
}

QString TZEDiSATDinamico::TesteFimAFim(const QString& dadosVenda)
{
    const QByteArray dados = dadosVenda.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTexto>(funcao(fTesteFimAFim));
    return chamar(
        [f, s = NumeroSessao(), codigo, dados] { return f(s, codigo.constData(), dados.constData()); });
}

QString TZEDiSATDinamico::TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao,
                                                 const QString& novoCodigo)
{
    const QByteArray codigo = (codigoDeAtivacao.isEmpty() ? CodigoDeAtivacao() : codigoDeAtivacao).toUtf8();
    const QByteArray novo = novoCodigo.toUtf8();
    auto f = reinterpret_cast<const char* (*)(int, const char*, int, const char*, const char*)>(
        funcao(fTrocarCodigoDeAtivacao));
    return chamar([f, s = NumeroSessao(), codigo, opcao, novo] {
        return f(s, codigo.constData(), opcao, novo.constData(), novo.constData());
    });
}

QString TZEDiSATDinamico::ConsultarUltimaSessaoFiscal()
{
    // Older libraries lack it: that is told before the activation code is asked for nothing.
    auto f = reinterpret_cast<FSessaoCodigo>(funcao(fConsultarUltimaSessaoFiscal));
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    return chamar([f, s = NumeroSessao(), codigo] { return f(s, codigo.constData()); });
}
