#include "boleto/engine/registro.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

#include <algorithm>

namespace boleto {

Campo Campo::Brancos(int ini, int f, const QString& n)
{
    return Campo(ini, f, TipoCampo::A, n, QString());
}

Campo Campo::Zeros(int ini, int f, const QString& n)
{
    return Campo(ini, f, TipoCampo::N, n, QString(f - ini + 1, QLatin1Char('0')));
}

LayoutRegistro LayoutRegistro::com(std::vector<Campo> novos, const QString& novoNome) const
{
    LayoutRegistro r = *this;
    if (!novoNome.isEmpty())
        r.nome = novoNome;
    for (Campo& novo : novos) {
        std::vector<Campo> mantidos;
        for (Campo& c : r.campos) {
            if (c.fim < novo.inicio || c.inicio > novo.fim) {
                mantidos.push_back(std::move(c));
                continue;
            }
            // What the new field leaves of an old one on either side stays as blanks or zeros.
            const auto resto = [&c](int ini, int fim) {
                return c.tipo == TipoCampo::N ? Campo::Zeros(ini, fim, c.nome)
                                              : Campo::Brancos(ini, fim, c.nome);
            };
            if (c.inicio < novo.inicio)
                mantidos.push_back(resto(c.inicio, novo.inicio - 1));
            if (c.fim > novo.fim)
                mantidos.push_back(resto(novo.fim + 1, c.fim));
        }
        mantidos.push_back(std::move(novo));
        std::sort(mantidos.begin(), mantidos.end(),
                  [](const Campo& a, const Campo& b) { return a.inicio < b.inicio; });
        r.campos = std::move(mantidos);
    }
    return r;
}

namespace {

// "Banco 001 - Banco do Brasil, título 123": whom a refused value belongs to.
QString identificarTitulo(const Contexto& ctx)
{
    const QString banco =
        QStringLiteral("Banco %1 - %2").arg(ZerosEsquerda(ctx.banco.Numero, 3), ctx.banco.Nome);
    return ctx.titulo ? banco + QStringLiteral(", Título ") + ctx.titulo->Identificacao()
                      : banco + QStringLiteral(", arquivo");
}

QString valorDoCampo(const Campo& c, const LayoutRegistro& layout, const Contexto& ctx)
{
    QString v;
    try {
        v = c.fonte ? c.fonte(ctx) : c.constante;
    } catch (const BoletoError& e) {
        throw BoletoError(identificarTitulo(ctx) + QStringLiteral(", ") + layout.nome +
                          QStringLiteral(", campo ") + c.nome + QStringLiteral(": ") + e.Mensagem());
    }
    switch (c.tipo) {
    case TipoCampo::N:
        // Leading zeros beyond the field do not change the number; any other digit would.
        while (v.size() > c.tamanho() && v.startsWith(QLatin1Char('0')))
            v.remove(0, 1);
        if (v.size() > c.tamanho() || v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('.'))) {
            throw BoletoError(
                identificarTitulo(ctx) + QStringLiteral(": o valor \"") + v +
                QStringLiteral("\" não cabe no campo numérico ") + c.nome + QStringLiteral(" (") +
                layout.nome +
                QStringLiteral(", posições %1 a %2, %3 dígitos).").arg(c.inicio).arg(c.fim).arg(c.tamanho()));
        }
        return PadEsquerda(v, c.tamanho(), QLatin1Char('0'));
    case TipoCampo::A:
        return PadDireita(v, c.tamanho(), QLatin1Char(' '));
    case TipoCampo::Ar:
        return PadEsquerda(v, c.tamanho(), QLatin1Char(' '));
    }
    return v;
}

} // namespace

QString EscreverRegistro(const LayoutRegistro& layout, const Contexto& ctx)
{
    QString linha;
    const bool extensao = layout.comExtensao && layout.comExtensao(ctx);
    linha.reserve(layout.tamanho + (extensao ? 64 : 0));
    int esperado = 1;
    const auto escrever = [&](const Campo& c) {
        if (c.inicio != esperado)
            throw BoletoError(
                QStringLiteral("Registro %1 mal definido na posição %2.").arg(layout.nome).arg(esperado));
        linha += valorDoCampo(c, layout, ctx);
        esperado = c.fim + 1;
    };
    for (const Campo& c : layout.campos)
        escrever(c);
    if (extensao)
        for (const Campo& c : layout.extensao)
            escrever(c);
    const int tamanho = extensao && !layout.extensao.empty() ? layout.extensao.back().fim : layout.tamanho;
    if (linha.size() != tamanho)
        throw BoletoError(QStringLiteral("Registro %1 com %2 posições em vez de %3.")
                              .arg(layout.nome)
                              .arg(linha.size())
                              .arg(tamanho));
    return layout.maiusculas ? Maiusculas(linha) : linha;
}

QStringList ConferirLayout(const LayoutRegistro& layout)
{
    QStringList problemas;
    int esperado = 1;
    for (const auto* lista : {&layout.campos, &layout.extensao}) {
        for (const Campo& c : *lista) {
            if (c.inicio != esperado)
                problemas << QStringLiteral("%1: campo %2 começa em %3, esperado %4")
                                 .arg(layout.nome, c.nome)
                                 .arg(c.inicio)
                                 .arg(esperado);
            if (c.fim < c.inicio)
                problemas << QStringLiteral("%1: campo %2 termina antes de começar").arg(layout.nome, c.nome);
            if (!c.fonte && c.constante.size() > c.tamanho())
                problemas << QStringLiteral("%1: o texto fixo do campo %2 é maior que o campo")
                                 .arg(layout.nome, c.nome);
            esperado = c.fim + 1;
        }
        if (lista == &layout.campos && esperado != layout.tamanho + 1)
            problemas << QStringLiteral("%1: os campos terminam em %2, o registro tem %3")
                             .arg(layout.nome)
                             .arg(esperado - 1)
                             .arg(layout.tamanho);
    }
    return problemas;
}

void LerCampos(const std::vector<CampoRetorno>& campos, Contexto& ctx, TZEDiTitulo& titulo,
               const QString& linha)
{
    for (const CampoRetorno& c : campos)
        c.aplicar(ctx, titulo, Trecho(linha, c.inicio, c.fim));
}

namespace ler {

Leitura Texto(QString TZEDiTitulo::*campo, bool aparar)
{
    return
        [campo, aparar](Contexto&, TZEDiTitulo& t, const QString& v) { t.*campo = aparar ? v.trimmed() : v; };
}

Leitura Valor(Decimal TZEDiTitulo::*campo)
{
    return [campo](Contexto&, TZEDiTitulo& t, const QString& v) { t.*campo = LerCentavos(v); };
}

namespace {
bool numeroPositivo(const QString& v)
{
    const auto n = LerInteiro(v);
    return n && *n > 0;
}
} // namespace

Leitura Data(QDate TZEDiTitulo::*campo, const QString& formato, bool seNumeroPositivo)
{
    return [campo, formato, seNumeroPositivo](Contexto& ctx, TZEDiTitulo& t, const QString& v) {
        if (seNumeroPositivo && !numeroPositivo(v))
            return;
        t.*campo = LerData(v, formato, ctx.agora.date().year());
    };
}

Leitura NossoNumero()
{
    return [](Contexto&, TZEDiTitulo& t, const QString& v) { t.SetNossoNumero(v); };
}

Leitura Carteira()
{
    return [](Contexto&, TZEDiTitulo& t, const QString& v) { t.SetCarteira(v); };
}

Leitura Vencimento(const QString& formato, bool seNumeroPositivo)
{
    return [formato, seNumeroPositivo](Contexto& ctx, TZEDiTitulo& t, const QString& v) {
        if (seNumeroPositivo && !numeroPositivo(v))
            return;
        t.SetVencimento(LerData(v, formato, ctx.agora.date().year()));
    };
}

Leitura ValorDocumento()
{
    return [](Contexto&, TZEDiTitulo& t, const QString& v) { t.SetValorDocumento(LerCentavos(v)); };
}

Leitura Ocorrencia()
{
    return [](Contexto& ctx, TZEDiTitulo& t, const QString& v) {
        t.OcorrenciaOriginal.Tipo = ctx.banco.CodOcorrenciaToTipo(int(LerInteiro(v).value_or(0)));
    };
}

} // namespace ler

} // namespace boleto
