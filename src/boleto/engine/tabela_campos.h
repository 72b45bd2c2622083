#pragma once

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Fixed-width records as tables of fields, over whatever context their values are read from: the
// engine's bank files and the older per-bank family both walk them with the one writer below.
namespace boleto {

// N: digits padded on the left with "0"; a value longer than the field, or one carrying a
// decimal separator, is refused. A: text padded on the right with blanks, a longer text keeps its
// first characters. Ar: text padded on the left with blanks, keeping its first characters.
enum class TipoCampo { N, A, Ar };

template <typename Ctx> struct CampoDe
{
    using Fonte = std::function<QString(const Ctx&)>;
    // A source that adds its text to the end of the string it is given instead of returning one of
    // its own: the writer lends it one string per record, so a value made of digits (an amount, a
    // date, a document) costs no allocation.
    using Acrescimo = void (*)(const Ctx&, QString&);

    int inicio{};
    int fim{};
    TipoCampo tipo{};
    QString nome{};
    Fonte fonte{};
    QString constante{};
    Acrescimo acrescimo{};

    CampoDe(int ini, int f, TipoCampo t, const QString& n, const char* valor)
        : inicio(ini), fim(f), tipo(t), nome(n), constante(QString::fromUtf8(valor))
    {}
    CampoDe(int ini, int f, TipoCampo t, const QString& n, const QString& valor)
        : inicio(ini), fim(f), tipo(t), nome(n), constante(valor)
    {}
    CampoDe(int ini, int f, TipoCampo t, const QString& n, Acrescimo a)
        : inicio(ini), fim(f), tipo(t), nome(n), acrescimo(a)
    {}
    template <typename F>
    requires std::is_invocable_r_v<QString, F, const Ctx&> CampoDe(int ini, int f, TipoCampo t,
                                                                   const QString& n, F&& funcao)
        : inicio(ini), fim(f), tipo(t), nome(n), fonte(std::forward<F>(funcao))
    {}

    int tamanho() const { return fim - inicio + 1; }
    // A value computed per record, not the constant.
    bool calculado() const { return fonte || acrescimo; }
    // Blanks (A) or zeros (N) over the positions.
    static CampoDe Brancos(int ini, int f, const QString& n = QStringLiteral("Brancos"))
    {
        return CampoDe(ini, f, TipoCampo::A, n, QString());
    }
    static CampoDe Zeros(int ini, int f, const QString& n = QStringLiteral("Zeros"))
    {
        return CampoDe(ini, f, TipoCampo::N, n, QString(f - ini + 1, QLatin1Char('0')));
    }
};

namespace detalhe_registro {
template <typename Ctx> struct PassosDoRegistro;
// What the writer works out once from a layout's constant fields, kept with the layout: made on
// the layout's second record (a layout written once, as the older family's per-call tables are,
// never pays for it) and shared by every thread writing it. A copy of the layout starts without
// one, as its fields may be changed; a layout's fields are set before its records are written.
template <typename Ctx> class PlanoDe
{
public:
    PlanoDe() = default;
    PlanoDe(const PlanoDe&) {}
    PlanoDe& operator=(const PlanoDe&)
    {
        delete passos_.exchange(nullptr, std::memory_order_acq_rel);
        escritas_.store(0, std::memory_order_relaxed);
        return *this;
    }
    ~PlanoDe() { delete passos_.load(std::memory_order_acquire); }

    // The steps of the layout, once it has been written before; null until then.
    template <typename Layout> const PassosDoRegistro<Ctx>* passos(const Layout& layout) const
    {
        if (const PassosDoRegistro<Ctx>* p = passos_.load(std::memory_order_acquire))
            return p;
        if (escritas_.fetch_add(1, std::memory_order_relaxed) == 0)
            return nullptr;
        auto novo = std::make_unique<PassosDoRegistro<Ctx>>(layout);
        const PassosDoRegistro<Ctx>* nenhum = nullptr;
        if (passos_.compare_exchange_strong(nenhum, novo.get(), std::memory_order_acq_rel))
            return novo.release();
        return nenhum;
    }

private:
    mutable std::atomic<const PassosDoRegistro<Ctx>*> passos_{nullptr};
    mutable std::atomic<int> escritas_{0};
};
} // namespace detalhe_registro

template <typename Ctx> struct LayoutDe
{
    using Condicao = std::function<bool(const Ctx&)>;

    QString nome{};
    int tamanho = 400;
    bool maiusculas = false;
    std::vector<CampoDe<Ctx>> campos{};
    // Written only when this holds (a title's optional records); always when empty.
    Condicao presente{};
    // How many of the records after this one in its list are absent whenever this one is (a run of
    // numbered records filled in order, as a title's invoices): they are passed over unasked.
    int ausentesDepois = 0;
    // Trailing fields written past the record's length only when this holds (an optional
    // extension some layouts add to a record).
    std::vector<CampoDe<Ctx>> extensao{};
    Condicao comExtensao{};
    // The writer's own: the constant fields worked out once (not copied with the layout).
    detalhe_registro::PlanoDe<Ctx> plano{};

    // A copy with the given fields in place of the positions they cover: a bank's record
    // written as its differences from a standard one.
    LayoutDe com(std::vector<CampoDe<Ctx>> novos, const QString& novoNome = {}) const
    {
        LayoutDe r = *this;
        if (!novoNome.isEmpty())
            r.nome = novoNome;
        for (CampoDe<Ctx>& novo : novos) {
            std::vector<CampoDe<Ctx>> mantidos;
            for (CampoDe<Ctx>& c : r.campos) {
                if (c.fim < novo.inicio || c.inicio > novo.fim) {
                    mantidos.push_back(std::move(c));
                    continue;
                }
                // What the new field leaves of an old one on either side stays as blanks or zeros.
                const auto resto = [&c](int ini, int fim) {
                    return c.tipo == TipoCampo::N ? CampoDe<Ctx>::Zeros(ini, fim, c.nome)
                                                  : CampoDe<Ctx>::Brancos(ini, fim, c.nome);
                };
                if (c.inicio < novo.inicio)
                    mantidos.push_back(resto(c.inicio, novo.inicio - 1));
                if (c.fim > novo.fim)
                    mantidos.push_back(resto(novo.fim + 1, c.fim));
            }
            mantidos.push_back(std::move(novo));
            std::sort(mantidos.begin(), mantidos.end(),
                      [](const CampoDe<Ctx>& a, const CampoDe<Ctx>& b) { return a.inicio < b.inicio; });
            r.campos = std::move(mantidos);
        }
        return r;
    }
};

#if defined(__GNUC__)
#define ZEFRA_REGISTRO_EM_LINHA __attribute__((always_inline))
#else
#define ZEFRA_REGISTRO_EM_LINHA
#endif

// The parts of the writer that do not depend on the context.
namespace detalhe_registro {
// How many characters a value takes in a field of the width: the width, or the whole value when
// the width is none.
inline qsizetype LarguraEscrita(QStringView valor, int tamanho)
{
    return tamanho < 0 ? valor.size() : tamanho;
}
// Most values of a record are a few characters (a code, a flag, a date, a digit): those are
// copied, filled and checked here, character by character; longer ones eight at a time by the
// functions below.
inline constexpr qsizetype kValorCurto = 8;
// The value's characters written at destino (in upper case when maiusculas holds).
void CopiarLongo(QStringView valor, QChar* destino, bool maiusculas);
// n copies of the character at destino.
void PreencherLongo(QChar* destino, qsizetype n, QChar c);
bool TemSeparadorDecimalLongo(QStringView valor);

#if defined(__SSE2__)
// The first four and the last four characters of a value of four to eight, in one vector (the
// middle ones twice when it is shorter than eight).
inline __m128i PontasDoValor(const QChar* p, qsizetype n)
{
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 4)));
}
#endif

// The n characters (n from 2 to 8) as two blocks of the same size, the first ones and the last
// ones, which overlap when n is not 4 or 8: two loads and two stores in place of a loop whose
// length changes from field to field.
template <typename Bloco> inline void CopiarPontas(const QChar* p, qsizetype n, QChar* destino)
{
    constexpr qsizetype porBloco = sizeof(Bloco) / sizeof(QChar);
    Bloco primeiro, ultimo;
    std::memcpy(&primeiro, p, sizeof(Bloco));
    std::memcpy(&ultimo, p + n - porBloco, sizeof(Bloco));
    std::memcpy(static_cast<void*>(destino), &primeiro, sizeof(Bloco));
    std::memcpy(static_cast<void*>(destino + n - porBloco), &ultimo, sizeof(Bloco));
}

inline void CopiarValor(QStringView valor, QChar* destino, bool maiusculas)
{
    const qsizetype n = valor.size();
    if (n > kValorCurto) {
        CopiarLongo(valor, destino, maiusculas);
        return;
    }
    const QChar* p = valor.data();
    if (maiusculas) {
#if defined(__SSE2__)
        if (n >= 4 && MaiusculasDeQuatroAOito(p, n, destino))
            return;
#endif
        for (qsizetype i = 0; i < n; ++i)
            destino[i] = Maiuscula(p[i]);
    } else if (n >= 4) {
        CopiarPontas<std::uint64_t>(p, n, destino);
    } else if (n >= 2) {
        CopiarPontas<std::uint32_t>(p, n, destino);
    } else if (n == 1) {
        destino[0] = p[0];
    }
}

inline void Preencher(QChar* destino, qsizetype n, QChar c)
{
    if (n > kValorCurto) {
        PreencherLongo(destino, n, c);
        return;
    }
    // As CopiarPontas: the first and the last four (or two) written, overlapping.
    const std::uint64_t quatro = std::uint64_t(c.unicode()) * 0x0001000100010001ULL;
    if (n >= 4) {
        std::memcpy(static_cast<void*>(destino), &quatro, 8);
        std::memcpy(static_cast<void*>(destino + n - 4), &quatro, 8);
    } else if (n >= 2) {
        std::memcpy(static_cast<void*>(destino), &quatro, 4);
        std::memcpy(static_cast<void*>(destino + n - 2), &quatro, 4);
    } else if (n == 1) {
        destino[0] = c;
    }
}

// The value set at its field's width by its kind (LarguraEscrita characters), written at destino;
// in upper case when maiusculas holds.
inline void EscreverCampo(QChar* destino, QStringView valor, TipoCampo tipo, int tamanho, bool maiusculas)
{
    const QChar preenchimento = tipo == TipoCampo::N ? QLatin1Char('0') : QLatin1Char(' ');
    const qsizetype falta = tamanho - valor.size();
    if (falta <= 0) {
        CopiarValor(valor.first(LarguraEscrita(valor, tamanho)), destino, maiusculas);
    } else if (tipo == TipoCampo::A) {
        CopiarValor(valor, destino, maiusculas);
        Preencher(destino + valor.size(), falta, preenchimento);
    } else {
        Preencher(destino, falta, preenchimento);
        CopiarValor(valor, destino + falta, maiusculas);
    }
}

// A comma or a dot: a number written with decimals, which no numeric field takes.
inline bool TemSeparadorDecimal(QStringView valor)
{
    if (valor.size() > kValorCurto)
        return TemSeparadorDecimalLongo(valor);
#if defined(__SSE2__)
    if (valor.size() >= 4) {
        const __m128i v = PontasDoValor(valor.data(), valor.size());
        return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u',')),
                                              _mm_cmpeq_epi16(v, _mm_set1_epi16(u'.')))) != 0;
    }
#endif
    for (const QChar c : valor)
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            return true;
    return false;
}

// The string a record's adding sources write into: one kept per thread with its room, taken by
// the record being written and given back when it is done (a record written while another one
// is being written gets one of its own).
inline thread_local QString tEmprestada{};
inline QString TomarEmprestada()
{
    QString s = std::move(tEmprestada);
    if (s.capacity() < 256)
        s.reserve(256);
    return s;
}
inline void DevolverEmprestada(QString&& s)
{
    tEmprestada = std::move(s);
}
// A number that does not fit its field, refused naming `quem` (bank and title), the field and
// its positions.
[[noreturn]] void RecusarNumero(const QString& valor, int inicio, int fim, const QString& campo,
                                const QString& layout, const QString& quem);
// A field's source failed: the same error, naming whom, the record and the field.
[[noreturn]] void RecusarFonte(const BoletoError& erro, const QString& layout, const QString& campo,
                               const QString& quem);
[[noreturn]] void RecusarPosicao(const QString& layout, int posicao);
[[noreturn]] void RecusarTamanho(const QString& layout, qsizetype tamanho, int esperado);
// The control characters of a written record (below the blank, and DEL) as blanks: a line break,
// carriage return or tab typed into a name, document or message would otherwise split the record
// or shift the fields of the file the bank reads.
void TrocarControlesPorBrancos(QChar* registro, qsizetype n);
void ConferirCampo(QStringList& problemas, const QString& layout, const QString& campo, int inicio, int fim,
                   int esperado, bool constanteLonga);
} // namespace detalhe_registro

namespace detalhe_registro {
// A layout's fields as the writer walks them: each run of constant fields one text written
// beforehand (padded, checked and in upper case as the record is), each computed field itself.
template <typename Ctx> struct PassosDoRegistro
{
    struct Passo
    {
        // The computed field, or none for a run of constants: tamanho characters of texto from
        // inicio (the field's width for a computed one).
        const CampoDe<Ctx>* campo{};
        qsizetype inicio{};
        qsizetype tamanho{};
    };

    explicit PassosDoRegistro(const LayoutDe<Ctx>& layout)
        : campos(layout.campos.data()), quantos(layout.campos.size()), extensao(layout.extensao.data()),
          quantosExtensao(layout.extensao.size()), maiusculas(layout.maiusculas), largura(layout.tamanho)
    {
        int esperado = 1;
        for (int lista = 0; lista < 2; ++lista) {
            for (const CampoDe<Ctx>& c : lista == 0 ? layout.campos : layout.extensao) {
                // Each field of a width of its own, the fields one after the other: the record
                // fits the string the writer sizes for it (the width, 64 more for the extension),
                // and each step writes its width with no growth to check.
                if (c.inicio != esperado || c.tamanho() < 0 ||
                    c.fim > layout.tamanho + (lista == 0 ? 0 : 64)) {
                    valido = false;
                    return;
                }
                esperado = c.fim + 1;
                if (c.calculado()) {
                    passos[lista].push_back({&c, 0, c.tamanho()});
                    continue;
                }
                QStringView v = c.constante;
                const int tamanho = c.tamanho();
                if (c.tipo == TipoCampo::N) {
                    qsizetype zeros = 0;
                    while (v.size() - zeros > tamanho && v.at(zeros) == QLatin1Char('0'))
                        ++zeros;
                    v = v.mid(zeros);
                    if (v.size() > tamanho || TemSeparadorDecimal(v)) {
                        valido = false;
                        return;
                    }
                }
                const qsizetype largura = LarguraEscrita(v, tamanho);
                if (passos[lista].empty() || passos[lista].back().campo)
                    passos[lista].push_back({nullptr, qsizetype(texto.size()), 0});
                texto.resize(texto.size() + size_t(largura));
                EscreverCampo(reinterpret_cast<QChar*>(texto.data() + texto.size()) - largura, v, c.tipo,
                              tamanho, maiusculas);
                passos[lista].back().tamanho += largura;
            }
        }
    }

    // The steps still describe the layout: made from its fields as they are now.
    bool servem(const LayoutDe<Ctx>& layout) const
    {
        return valido && campos == layout.campos.data() && quantos == layout.campos.size() &&
               extensao == layout.extensao.data() && quantosExtensao == layout.extensao.size() &&
               maiusculas == layout.maiusculas && largura == layout.tamanho;
    }

    const CampoDe<Ctx>* campos{};
    size_t quantos{};
    const CampoDe<Ctx>* extensao{};
    size_t quantosExtensao{};
    bool maiusculas{};
    int largura{};
    // False when a field is out of place, of no width or past the record's string, or a constant
    // would be refused: the writer then walks the fields one by one and says which, naming the
    // title.
    bool valido = true;
    // The record's fields, then the extension's.
    std::vector<Passo> passos[2];
    std::vector<char16_t> texto;
};
} // namespace detalhe_registro

// Builds the record from its table. A numeric value that does not fit its field is refused with
// a message naming `quem` (computed only then) and the field; the record always has its exact
// width. A BoletoError a field's source raises is raised again naming the same.
// The same written into linha, whatever it held: a string of the caller's own, not shared, keeps
// its room from one record to the next (a file's records written one after the other into one
// string, each taken away before the next). Without controles the record keeps the control
// characters its values brought, for a caller that replaces them as it encodes the record
// (AcrescentarRegistroWindows1252).
template <typename Ctx>
void EscreverRegistroEmDe(const LayoutDe<Ctx>& layout, const Ctx& ctx, const std::function<QString()>& quem,
                          QString& linha, bool controles = true)
{
    const bool extensao = layout.comExtensao && layout.comExtensao(ctx);
    // The record is written in place into a string of its width, each field at the end of what
    // the fields before it wrote (upper case as it is copied, when the record is upper case).
    const qsizetype largo = std::max(layout.tamanho + (extensao ? 64 : 0), 1);
    if (linha.isDetached() && linha.capacity() >= largo)
        linha.resize(largo);
    else
        linha = QString(largo, Qt::Uninitialized);
    QChar* destino = linha.data();
    qsizetype escrito = 0;
    const auto calcular = [&](const CampoDe<Ctx>& c) -> QString {
        try {
            return c.fonte(ctx);
        } catch (const BoletoError& e) {
            detalhe_registro::RecusarFonte(e, layout.nome, c.nome, quem());
        }
    };
    // The string the record's adding sources write into, one after the other.
    QString acrescido = detalhe_registro::TomarEmprestada();
    const auto acrescentar = [&](const CampoDe<Ctx>& c) -> QStringView {
        CortarEm(acrescido, 0);
        try {
            c.acrescimo(ctx, acrescido);
        } catch (const BoletoError& e) {
            detalhe_registro::RecusarFonte(e, layout.nome, c.nome, quem());
        }
        return acrescido;
    };
    // Room for largura characters more, the string grown when a value wider than its field (one
    // of no width) leaves too little.
    const auto abrir = [&](qsizetype largura) ZEFRA_REGISTRO_EM_LINHA {
        if (escrito + largura > linha.size()) {
            linha.resize(std::max(2 * linha.size(), escrito + largura));
            destino = linha.data();
        }
    };
    // Written in place in both walks below: a call per field costs more than its work. In the
    // walk of the plan (noPlano) the field has a width of its own and the string room for it.
    const auto escreverCampo = [&](const CampoDe<Ctx>& c, int tamanho, auto noPlano) ZEFRA_REGISTRO_EM_LINHA {
        // A constant is written from the table itself; only a computed value has a string of its own.
        const QString calculado = c.fonte ? calcular(c) : QString();
        const QStringView v0 = c.fonte       ? QStringView(calculado)
                               : c.acrescimo ? acrescentar(c)
                                             : QStringView(c.constante);
        QStringView v = v0;
        if (c.tipo == TipoCampo::N) {
            // Leading zeros beyond the field do not change the number; any other digit would.
            qsizetype zeros = 0;
            while (v.size() - zeros > tamanho && v.at(zeros) == QLatin1Char('0'))
                ++zeros;
            v = v.mid(zeros);
            if (v.size() > tamanho || detalhe_registro::TemSeparadorDecimal(v))
                detalhe_registro::RecusarNumero(v.toString(), c.inicio, c.fim, c.nome, layout.nome, quem());
        }
        if constexpr (decltype(noPlano)::value) {
            detalhe_registro::EscreverCampo(destino + escrito, v, c.tipo, tamanho, layout.maiusculas);
            escrito += tamanho;
        } else {
            const qsizetype largura = detalhe_registro::LarguraEscrita(v, tamanho);
            abrir(largura);
            detalhe_registro::EscreverCampo(destino + escrito, v, c.tipo, tamanho, layout.maiusculas);
            escrito += largura;
        }
    };
    const int listas = extensao ? 2 : 1;
    const detalhe_registro::PassosDoRegistro<Ctx>* plano = layout.plano.passos(layout);
    if (plano && plano->servem(layout)) {
        // The runs of constants as they were written beforehand, the computed fields in between.
        for (int lista = 0; lista < listas; ++lista) {
            for (const auto& passo : plano->passos[lista]) {
                if (passo.campo) {
                    escreverCampo(*passo.campo, int(passo.tamanho), std::true_type());
                    continue;
                }
                std::copy_n(plano->texto.data() + passo.inicio, passo.tamanho,
                            reinterpret_cast<char16_t*>(destino + escrito));
                escrito += passo.tamanho;
            }
        }
    } else {
        // The fields, then the extension's when it is written, in one loop.
        const std::vector<CampoDe<Ctx>>* campos[] = {&layout.campos, &layout.extensao};
        int esperado = 1;
        for (int lista = 0; lista < listas; ++lista) {
            for (const CampoDe<Ctx>& c : *campos[lista]) {
                if (c.inicio != esperado)
                    detalhe_registro::RecusarPosicao(layout.nome, esperado);
                escreverCampo(c, c.tamanho(), std::false_type());
                esperado = c.fim + 1;
            }
        }
    }
    detalhe_registro::DevolverEmprestada(std::move(acrescido));
    linha.truncate(escrito);
    if (controles)
        detalhe_registro::TrocarControlesPorBrancos(linha.data(), linha.size());
    const int tamanho = extensao && !layout.extensao.empty() ? layout.extensao.back().fim : layout.tamanho;
    if (linha.size() != tamanho)
        detalhe_registro::RecusarTamanho(layout.nome, linha.size(), tamanho);
}

template <typename Ctx>
QString EscreverRegistroDe(const LayoutDe<Ctx>& layout, const Ctx& ctx, const std::function<QString()>& quem)
{
    QString linha;
    EscreverRegistroEmDe(layout, ctx, quem, linha);
    return linha;
}

// The problems of a layout table itself: fields out of order, overlapping or leaving gaps, or not
// ending at the record's length. Empty when the table is sound.
template <typename Ctx> QStringList ConferirLayout(const LayoutDe<Ctx>& layout)
{
    QStringList problemas;
    int esperado = 1;
    for (const auto* lista : {&layout.campos, &layout.extensao}) {
        for (const CampoDe<Ctx>& c : *lista) {
            detalhe_registro::ConferirCampo(problemas, layout.nome, c.nome, c.inicio, c.fim, esperado,
                                            !c.calculado() && c.constante.size() > c.tamanho());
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

} // namespace boleto
