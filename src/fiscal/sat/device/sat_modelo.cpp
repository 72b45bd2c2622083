#include "fiscal/sat/device/sat_modelo.h"

#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/device/zedi_sat.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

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

} // namespace

TZEDiSATDinamico::TZEDiSATDinamico(TZEDiSAT& dono, const QString& descricao) : TZEDiSATClass(dono)
{
    descricao_ = descricao;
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
    if (!biblioteca_)
        biblioteca_ = dlopen(QFile::encodeName(nome).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca_)
        throw EZEDiSATErro(erro);
    funcoes_[indice] = dlsym(biblioteca_, kNomesFuncoes[indice]);
    if (!funcoes_[indice])
        throw EZEDiSATErro(erro);
}

void TZEDiSATDinamico::LoadDLLFunctions()
{
    for (int i = 0; i < kFuncoes - 1; ++i)
        CarregarFuncao(i);
    try {
        CarregarFuncao(fConsultarUltimaSessaoFiscal);
    } catch (const EZEDiSATErro&) {
        // Older libraries lack it; only that operation then refuses.
    }
}

void TZEDiSATDinamico::UnLoadDLLFunctions()
{
    funcoes_.fill(nullptr);
    if (biblioteca_) {
        dlclose(biblioteca_);
        biblioteca_ = nullptr;
    }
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
    return copiaResposta(f(NumeroSessao(), codigo.constData(), cnpj.constData(), assinatura.constData()));
}

QString TZEDiSATDinamico::AtivarSAT(int subComando, const QString& CNPJ, int cUF)
{
    const QByteArray cnpj = CNPJ.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<const char* (*)(int, int, const char*, const char*, int)>(funcao(fAtivarSAT));
    return copiaResposta(f(NumeroSessao(), subComando, codigo.constData(), cnpj.constData(), cUF));
}

QString TZEDiSATDinamico::AtualizarSoftwareSAT()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    return copiaResposta(
        reinterpret_cast<FSessaoCodigo>(funcao(fAtualizarSoftwareSAT))(NumeroSessao(), codigo.constData()));
}

QString TZEDiSATDinamico::BloquearSAT()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    return copiaResposta(
        reinterpret_cast<FSessaoCodigo>(funcao(fBloquearSAT))(NumeroSessao(), codigo.constData()));
}

QString TZEDiSATDinamico::CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento)
{
    const QByteArray c = chave.toUtf8(), dados = dadosCancelamento.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTextoTexto>(funcao(fCancelarUltimaVenda));
    return copiaResposta(f(NumeroSessao(), codigo.constData(), c.constData(), dados.constData()));
}

QString TZEDiSATDinamico::ComunicarCertificadoICPBRASIL(const QString& certificado)
{
    const QByteArray cert = certificado.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTexto>(funcao(fComunicarCertificadoICPBRASIL));
    return copiaResposta(f(NumeroSessao(), codigo.constData(), cert.constData()));
}

QString TZEDiSATDinamico::ConfigurarInterfaceDeRede(const QString& dadosConfiguracao)
{
    const QByteArray dados = dadosConfiguracao.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTexto>(funcao(fConfigurarInterfaceDeRede));
    return copiaResposta(f(NumeroSessao(), codigo.constData(), dados.constData()));
}

QString TZEDiSATDinamico::ConsultarNumeroSessao(int cNumeroDeSessao)
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<const char* (*)(int, const char*, int)>(funcao(fConsultarNumeroSessao));
    return copiaResposta(f(NumeroSessao(), codigo.constData(), cNumeroDeSessao));
}

QString TZEDiSATDinamico::ConsultarSAT()
{
    return copiaResposta(reinterpret_cast<const char* (*)(int)>(funcao(fConsultarSAT))(NumeroSessao()));
}

QString TZEDiSATDinamico::ConsultarStatusOperacional()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    return copiaResposta(reinterpret_cast<FSessaoCodigo>(funcao(fConsultarStatusOperacional))(
        NumeroSessao(), codigo.constData()));
}

QString TZEDiSATDinamico::DesbloquearSAT()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    return copiaResposta(
        reinterpret_cast<FSessaoCodigo>(funcao(fDesbloquearSAT))(NumeroSessao(), codigo.constData()));
}

QString TZEDiSATDinamico::EnviarDadosVenda(const QString& dadosVenda)
{
    const QByteArray dados = dadosVenda.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTexto>(funcao(fEnviarDadosVenda));
    return copiaResposta(f(NumeroSessao(), codigo.constData(), dados.constData()));
}

QString TZEDiSATDinamico::ExtrairLogs()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    return copiaResposta(
        reinterpret_cast<FSessaoCodigo>(funcao(fExtrairLogs))(NumeroSessao(), codigo.constData()));
}

QString TZEDiSATDinamico::TesteFimAFim(const QString& dadosVenda)
{
    const QByteArray dados = dadosVenda.toUtf8();
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    auto f = reinterpret_cast<FSessaoCodigoTexto>(funcao(fTesteFimAFim));
    return copiaResposta(f(NumeroSessao(), codigo.constData(), dados.constData()));
}

QString TZEDiSATDinamico::TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao,
                                                 const QString& novoCodigo)
{
    const QByteArray codigo = (codigoDeAtivacao.isEmpty() ? CodigoDeAtivacao() : codigoDeAtivacao).toUtf8();
    const QByteArray novo = novoCodigo.toUtf8();
    auto f = reinterpret_cast<const char* (*)(int, const char*, int, const char*, const char*)>(
        funcao(fTrocarCodigoDeAtivacao));
    return copiaResposta(f(NumeroSessao(), codigo.constData(), opcao, novo.constData(), novo.constData()));
}

QString TZEDiSATDinamico::ConsultarUltimaSessaoFiscal()
{
    const QByteArray codigo = CodigoDeAtivacao().toUtf8();
    return copiaResposta(reinterpret_cast<FSessaoCodigo>(funcao(fConsultarUltimaSessaoFiscal))(
        NumeroSessao(), codigo.constData()));
}
