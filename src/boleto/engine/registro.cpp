/*
 * Supports the writing and reading of fixed-width CNAB records. Layout rows become fields, and a
 * record is written from those fields and a context that holds the bank, the current title and the
 * moment of writing. The helpers at the top fill, copy, check and clean runs of characters, and
 * raise the errors that name the layout and field. In the other direction, a return line is cut
 * into pieces by position, and each piece goes to a small reading function that stores it in the
 * title.
 */
#include "boleto/engine/registro.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace boleto {

namespace detalhe_registro {

// Fills eight characters per store where SSE2 exists and one by one elsewhere, with the same
// result.
void PreencherLongo(QChar* destino, qsizetype n, QChar c)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi16(short(c.unicode()));
    for (; i + 8 <= n; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), v);
    // The rest as the eight that end the run (some written again).
    if (n >= 8 && i < n) {
        // With n = 11 the loop wrote 0 to 7 and this store writes 3 to 10. It needs n of at least
        // 8, or it would start before the buffer.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + n - 8), v);
        i = n;
    }
#endif
    for (; i < n; ++i)
        destino[i] = c;
}

// Neither pads nor cuts, so the destination must already have room for the whole value.
void CopiarLongo(QStringView valor, QChar* destino, bool maiusculas)
{
    if (maiusculas)
        CopiarEmMaiusculas(valor, destino);
    else
        std::copy(valor.begin(), valor.end(), destino);
}

// Tells whether the value holds a comma or a point; an empty value has none.
bool TemSeparadorDecimalLongo(QStringView valor)
{
    const char16_t* p = valor.utf16();
    const qsizetype n = valor.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time: a long field of zeros is the usual numeric constant.
    const __m128i virgula = _mm_set1_epi16(u',');
    const __m128i ponto = _mm_set1_epi16(u'.');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, virgula), _mm_cmpeq_epi16(v, ponto))) != 0)
            return true;
    }
    // The rest as the eight that end the value (some looked at again).
    if (n >= 8 && i < n) {
        // The last block starts at n - 8, so its answer covers all that was left and can be
        // returned directly.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 8));
        return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, virgula), _mm_cmpeq_epi16(v, ponto))) != 0;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == u',' || p[i] == u'.')
            return true;
    return false;
}

void RecusarNumero(const QString& valor, int inicio, int fim, const QString& campo, const QString& layout,
                   const QString& quem)
{
    // Both positions belong to the field, hence the + 1: positions 63 to 70 are 8 digits.
    throw BoletoError(
        quem + QStringLiteral(": o valor \"") + valor + QStringLiteral("\" não cabe no campo numérico ") +
        campo + QStringLiteral(" (") + layout +
        QStringLiteral(", posições %1 a %2, %3 dígitos).").arg(inicio).arg(fim).arg(fim - inicio + 1));
}

void RecusarFonte(const BoletoError& erro, const QString& layout, const QString& campo, const QString& quem)
{
    // The cause's message is kept at the end, behind the owner, layout and field. What is thrown
    // is a plain BoletoError, even when the cause was a derived type.
    throw BoletoError(quem + QStringLiteral(", ") + layout + QStringLiteral(", campo ") + campo +
                      QStringLiteral(": ") + erro.Mensagem());
}

void RecusarPosicao(const QString& layout, int posicao)
{
    throw BoletoError(QStringLiteral("Registro %1 mal definido na posição %2.").arg(layout).arg(posicao));
}

void RecusarTamanho(const QString& layout, qsizetype tamanho, int esperado)
{
    throw BoletoError(
        QStringLiteral("Registro %1 com %2 posições em vez de %3.").arg(layout).arg(tamanho).arg(esperado));
}

// Replaces each control character by one blank, so the record keeps its length and its later
// fields their positions.
void TrocarControlesPorBrancos(QChar* registro, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time while none of them is a control character.
    const __m128i ate31 = _mm_set1_epi16(31);
    const __m128i del = _mm_set1_epi16(127);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(registro + i));
        // The subtraction stops at zero instead of wrapping, so codes 0 to 31 give 0 and a blank
        // (32) gives 1. Comparing with zero thus finds the control characters without a signed
        // comparison; 127 needs its own test.
        const __m128i controle = _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(v, ate31), _mm_setzero_si128()),
                                              _mm_cmpeq_epi16(v, del));
        if (_mm_movemask_epi8(controle) != 0)
            break;
    }
#endif
    // Starts at the block that held a control character, or at the tail shorter than eight, and
    // goes one by one to the end.
    for (; i < n; ++i)
        if (registro[i].unicode() < 32 || registro[i].unicode() == 127)
            registro[i] = QLatin1Char(' ');
}

// Collects problems instead of throwing, and the three checks are independent, so one field can
// add several lines.
void ConferirCampo(QStringList& problemas, const QString& layout, const QString& campo, int inicio, int fim,
                   int esperado, bool constanteLonga)
{
    if (inicio != esperado)
        problemas << QStringLiteral("%1: campo %2 começa em %3, esperado %4")
                         .arg(layout, campo)
                         .arg(inicio)
                         .arg(esperado);
    if (fim < inicio)
        problemas << QStringLiteral("%1: campo %2 termina antes de começar").arg(layout, campo);
    if (constanteLonga)
        problemas << QStringLiteral("%1: o texto fixo do campo %2 é maior que o campo").arg(layout, campo);
}

} // namespace detalhe_registro

const std::pair<QString, QString>& Contexto::NossoNumeroEDigito() const
{
    // The pair is kept for the current title, so fields sharing it ask the bank once. The key is
    // the title's address: a number changed within the same title does not renew the pair here. A
    // null title is never answered from the kept pair.
    if (nossoNumeroDoTitulo != titulo || !titulo) {
        nossoNumeroEDigito = banco.DefineNossoNumeroEDigito(t());
        nossoNumeroDoTitulo = titulo;
    }
    return nossoNumeroEDigito;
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

} // namespace

const QDateTime& Momento::valor() const
{
    // A moment tied to a common one hands every question over, so all that share it see the same
    // reading.
    if (comum_)
        return comum_->valor();
    // The clock is read once, on first use, so fields written later do not drift to another second
    // or day. Without a clock the default value stays and is marked as read too.
    if (!lido_) {
        if (relogio_)
            valor_ = relogio_->Agora();
        lido_ = true;
    }
    return valor_;
}

QString Momento::DataComo(const QString& formato) const
{
    if (comum_)
        return comum_->DataComo(formato);
    // Only the last format is remembered; asking for another rebuilds the text. An invalid date
    // gives an empty text.
    if (!dataFeita_ || formato != formato_) {
        const QDate hoje = date();
        data_ = hoje.isValid() ? DataTexto(hoje, formato) : QString();
        formato_ = formato;
        dataFeita_ = true;
    }
    return data_;
}

Campo LinhaLayout::campo() const
{
    const QString n = QString::fromUtf8(nome);
    switch (origem) {
    case Origem::Funcao:
        return Campo(inicio, fim, tipo, n, funcao);
    case Origem::Acrescimo:
        return Campo(inicio, fim, tipo, n, acrescimo);
    case Origem::Preparado: {
        // Here the row's text is a key, not the content: the value is looked up in the context
        // when the field is written. The key is copied into the function, which therefore does not
        // depend on the row.
        const QString chave = QString::fromUtf8(texto);
        return Campo(inicio, fim, tipo, n, [chave](const Contexto& c) { return c.valor(chave); });
    }
    case Origem::Brancos:
        return Campo::Brancos(inicio, fim, n);
    case Origem::Zeros:
        return Campo::Zeros(inicio, fim, n);
    case Origem::Constante:
        break;
    }
    // Constants leave the switch to arrive here, with the row's text as their fixed content.
    return Campo(inicio, fim, tipo, n, texto);
}

std::vector<Campo> Campos(std::span<const LinhaLayout> linhas)
{
    std::vector<Campo> campos;
    campos.reserve(linhas.size());
    for (const LinhaLayout& l : linhas)
        campos.push_back(l.campo());
    return campos;
}

QString EscreverRegistro(const LayoutRegistro& layout, const Contexto& ctx)
{
    // The owner's name is passed as a function, so its text is put together only if that function
    // is called.
    return EscreverRegistroDe(layout, ctx, [&ctx] { return identificarTitulo(ctx); });
}

void EscreverRegistroEm(const LayoutRegistro& layout, const Contexto& ctx, QString& linha, bool controles)
{
    EscreverRegistroEmDe(
        layout, ctx, [&ctx] { return identificarTitulo(ctx); }, linha, controles);
}

void LerCampos(const std::vector<CampoRetorno>& campos, Contexto& ctx, TZEDiTitulo& titulo,
               const QString& linha)
{
    // Fields are applied in table order. A reading that uses another field of the title, as the
    // nosso número uses the carteira, must be listed after it.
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
    // Text that yields no number counts as not positive, just like a field of zeros.
    const auto n = LerInteiro(v);
    return n && *n > 0;
}
} // namespace

Leitura Data(QDate TZEDiTitulo::*campo, const QString& formato, bool seNumeroPositivo)
{
    return [campo, formato, seNumeroPositivo](Contexto& ctx, TZEDiTitulo& t, const QString& v) {
        // Returning here keeps the date the title already had.
        if (seNumeroPositivo && !numeroPositivo(v))
            return;
        t.*campo = LerData(v, formato, ctx.agora.date().year());
    };
}

Leitura NossoNumero()
{
    // A bank may zero-fill the nosso número to a field wider than the number: the zeros beyond
    // the bank's width are no digits of it. Any other digit beyond the width is refused by the
    // title as ever.
    return [](Contexto&, TZEDiTitulo& t, const QString& v) {
        QString digitos = SomenteDigitos(v);
        // The width may depend on the carteira, so the title's carteira should be set by now.
        const int maximo = t.ZEDiBoleto->Banco.CalcularTamMaximoNossoNumero(t.Carteira(), digitos,
                                                                            t.ZEDiBoleto->Cedente.Convenio);
        // With a width of 8, "00012345678" becomes "12345678". Removal stops at the width, so
        // "0000000123" keeps its inner zeros as "00000123".
        while (digitos.size() > maximo && digitos.startsWith(QLatin1Char('0')))
            digitos.remove(0, 1);
        t.SetNossoNumero(digitos);
    };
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
        // A field without a readable number is passed on as code 0, and the bank decides which
        // type that is.
        t.OcorrenciaOriginal.Tipo = ctx.banco.CodOcorrenciaToTipo(int(LerInteiro(v).value_or(0)));
    };
}

} // namespace ler

} // namespace boleto
