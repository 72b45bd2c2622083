#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

#include <algorithm>

namespace boleto::comum {

using enum TipoCampo;

std::vector<LayoutRegistro> RegistrosNotaFiscal(int porRegistro)
{
    std::vector<LayoutRegistro> registros;
    const int quantos = (kNotasPorBoleto + porRegistro - 1) / porRegistro;
    for (int r = 0; r < quantos; ++r) {
        LayoutRegistro l{.nome = QStringLiteral("Notas fiscais %1").arg(r + 1),
                         .campos = {{1, 1, N, "Código do registro", "4"}},
                         .presente = [r, porRegistro](const Contexto& c) {
                             return qsizetype(c.t().ListaDadosNFe.size()) > qsizetype(r) * porRegistro;
                         }};
        for (int j = 0; j < porRegistro; ++j) {
            const int n = r * porRegistro + j;
            const int ini = 2 + 80 * j;
            const auto nota = [n](const Contexto& c) -> const TZEDiDadosNFe* {
                const auto& lista = c.t().ListaDadosNFe;
                return n < qsizetype(lista.size()) ? &lista[size_t(n)] : nullptr;
            };
            const QString qual = QStringLiteral(" da nota %1").arg(n + 1);
            l.campos.push_back({ini, ini + 14, A, QStringLiteral("Número") + qual, [nota](const Contexto& c) {
                                    const TZEDiDadosNFe* d = nota(c);
                                    return d ? d->NumNFe : QString();
                                }});
            l.campos.push_back(
                {ini + 15, ini + 27, N, QStringLiteral("Valor") + qual, [nota](const Contexto& c) {
                     const TZEDiDadosNFe* d = nota(c);
                     return d ? fonte::Centavos(d->ValorNFe) : QString();
                 }});
            l.campos.push_back(
                {ini + 28, ini + 35, N, QStringLiteral("Emissão") + qual, [nota](const Contexto& c) {
                     const TZEDiDadosNFe* d = nota(c);
                     return d ? DataTexto(d->EmissaoNFe, QStringLiteral("ddMMyyyy")) : QString();
                 }});
            l.campos.push_back(
                {ini + 36, ini + 79, N, QStringLiteral("Chave") + qual, [nota](const Contexto& c) {
                     const TZEDiDadosNFe* d = nota(c);
                     return d ? d->ChaveNFe.trimmed() : QString();
                 }});
        }
        l.campos.push_back(Campo::Brancos(2 + 80 * porRegistro, 394));
        l.campos.push_back({395, 400, N, "Sequencial", fonte::Sequencia});
        registros.push_back(std::move(l));
    }
    return registros;
}

void ConferirNotasFiscais(const Contexto& ctx)
{
    if (ctx.t().ListaDadosNFe.size() > size_t(kNotasPorBoleto))
        throw BoletoError(
            QStringLiteral("Banco %1 - %2, Título %3: o boleto leva no máximo %4 notas fiscais "
                           "(tem %5).")
                .arg(ZerosEsquerda(ctx.banco.Numero, 3), ctx.banco.Nome, ctx.t().Identificacao())
                .arg(kNotasPorBoleto)
                .arg(ctx.t().ListaDadosNFe.size()));
}

void LerMotivosAceite400(Contexto& ctx, TZEDiTitulo& t, const QString& linha,
                         std::initializer_list<int> sempre)
{
    const auto numero = [](const QString& par) {
        if (par == QLatin1String("  "))
            return 0;
        const auto n = ApenasDigitos(par) && !par.isEmpty() ? LerInteiro(par) : std::nullopt;
        if (!n)
            throw BoletoError(QStringLiteral("o código \"%1\" não é um número").arg(par));
        return int(*n);
    };
    const int codigo = numero(Trecho(linha, 109, 110));
    if (codigo == 19) {
        const QString aceite = Trecho(linha, 295, 295);
        t.MotivoRejeicaoComando << aceite;
        t.DescricaoMotivoRejeicaoComando << (aceite == QLatin1String("A") ? QStringLiteral("A - Aceito")
                                                                          : QStringLiteral("D - Desprezado"));
        return;
    }
    const bool primeiroSempre = std::find(sempre.begin(), sempre.end(), codigo) != sempre.end();
    for (int i = 0; i < 5; ++i) {
        QString par = Trecho(linha, 319 + 2 * i, 320 + 2 * i);
        const int motivo = numero(par);
        if (par == QLatin1String("  "))
            par = QStringLiteral("00");
        if (motivo == 0 && !(i == 0 && primeiroSempre)) {
            if (i == 0) {
                t.MotivoRejeicaoComando << QStringLiteral("00");
                t.DescricaoMotivoRejeicaoComando << QStringLiteral("Sem Motivo");
            }
            continue;
        }
        t.MotivoRejeicaoComando << par;
        t.DescricaoMotivoRejeicaoComando
            << ctx.banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo);
    }
}

void AdicionarMotivos(TabelaMotivos& tabela, const std::vector<TZEDiTipoOcorrencia>& tipos,
                      std::initializer_list<const char*> textos)
{
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        qsizetype fim = 0;
        while (fim < texto.size() && texto.at(fim).isLetterOrNumber())
            ++fim;
        tabela.linhas.push_back({tipos, texto.left(fim), texto});
    }
}

void AdicionarMotivos(TabelaMotivos& tabela, const std::vector<TZEDiTipoOcorrencia>& tipos,
                      std::initializer_list<std::pair<const char*, const char*>> codigosETextos)
{
    for (const auto& [codigo, texto] : codigosETextos)
        tabela.linhas.push_back({tipos, QString::fromLatin1(codigo), QString::fromUtf8(texto)});
}

LayoutRegistro SemAcentos(LayoutRegistro layout)
{
    for (Campo& c : layout.campos) {
        if (c.tipo == N)
            continue;
        if (c.fonte)
            c.fonte = [fonte = c.fonte](const Contexto& ctx) { return RemoverAcentos(fonte(ctx)); };
        else
            c.constante = RemoverAcentos(c.constante);
    }
    return layout;
}

void ConferirCnpjRetorno(const Contexto& ctx, const QString& documento)
{
    if (!ctx.boleto.LeCedenteRetorno && documento != SomenteDigitos(ctx.cedente.CNPJCPF()))
        throw BoletoError(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
}

QString DataDesde2000(const QDate& data, const QString& formato, const QString& vazio)
{
    if (data.isValid() && data >= QDate(2000, 1, 1))
        return data.toString(formato);
    return vazio.isNull() ? QString(formato.size(), QLatin1Char('0')) : vazio;
}

qint64 DiasAposVencimento(const TZEDiTitulo& t, const QDate& data)
{
    return data.isValid() && t.Vencimento().isValid() && data > t.Vencimento()
               ? DiasEntre(t.Vencimento(), data)
               : 0;
}

QString EnderecoSacado(const TZEDiTitulo& t)
{
    const TZEDiSacado& s = t.Sacado;
    return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
}

QString TipoPessoa240(TZEDiPessoa pessoa)
{
    return pessoa == pFisica     ? QStringLiteral("1")
           : pessoa == pJuridica ? QStringLiteral("2")
                                 : QStringLiteral("9");
}

QString CepSacado(const TZEDiTitulo& t)
{
    return PadEsquerda(SomenteDigitos(t.Sacado.CEP), 8, QLatin1Char('0'));
}

QString TipoPessoa(TZEDiPessoa pessoa, const char* outros)
{
    switch (pessoa) {
    case pFisica:
        return QStringLiteral("01");
    case pJuridica:
        return QStringLiteral("02");
    default:
        return QString::fromLatin1(outros);
    }
}

} // namespace boleto::comum
