#pragma once

#include "boleto/engine/decimal.h"
#include "boleto/engine/tabela_campos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <utility>
#include <vector>

class TZEDiBancoClass;
class TZEDiBoleto;
class TZEDiCedente;
class TZEDiTitulo;
class BoletoError;

// The fixed-width records of bank files as tables of fields over the engine's context, and the
// one writer and reader that walk them.
namespace boleto {

// The moment a context's dates and times come from. It is read from the boleto's clock the first
// time a field asks for it and kept for the rest of the context: most records (a bar code's free
// field, a title's segments) write no date, and the system clock looks at the time zone on each
// read. A remittance's records share one: the file is written on one date, read once.
class Momento
{
public:
    Momento() = default;
    explicit Momento(const TZEDiBoleto* relogio) : relogio_(relogio) {}
    // The moment another one reads, once, for every context made with it (a remittance's records).
    explicit Momento(const Momento* comum) : comum_(comum) {}
    Momento(const QDateTime& valor) : valor_(valor), lido_(true) {}

    const QDateTime& valor() const;
    QDate date() const { return valor().date(); }
    QTime time() const { return valor().time(); }
    // The date in the picture (DataTexto), empty without a date. The last picture asked and its
    // text are kept with the moment: a file's titles write the same date in the same picture.
    QString DataComo(const QString& formato) const;

private:
    const TZEDiBoleto* relogio_ = nullptr;
    const Momento* comum_ = nullptr;
    mutable QDateTime valor_{};
    mutable bool lido_ = false;
    mutable QString formato_{};
    mutable QString data_{};
    mutable bool dataFeita_ = false;
};

// Values a bank's title preparation computes once for several fields of its records: a handful
// per title, found by name among those set, with no table of their own to build and free.
class ValoresPreparados
{
public:
    QString& operator[](const QString& nome)
    {
        for (auto& [chave, valor] : itens_)
            if (chave == nome)
                return valor;
        if (itens_.empty())
            itens_.reserve(8);
        return itens_.emplace_back(nome, QString()).second;
    }
    void insert(const QString& nome, const QString& valor) { (*this)[nome] = valor; }
    // The value set under the name; an empty text when none was.
    const QString& value(const QString& nome) const
    {
        for (const auto& [chave, valor] : itens_)
            if (chave == nome)
                return valor;
        return nenhum_;
    }

private:
    std::vector<std::pair<QString, QString>> itens_;
    static inline const QString nenhum_{};
};

// What a field's value is computed from while a record is written or read.
struct Contexto
{
    TZEDiBancoClass& banco;
    TZEDiBoleto& boleto;
    TZEDiCedente& cedente;
    TZEDiTitulo* titulo = nullptr;
    // Lines already in the file (the sequence of the record being written is this plus 1).
    int linhas = 0;
    int numeroRemessa = 0;
    Momento agora{};
    // Values a bank's title preparation computes once for several fields of its records.
    ValoresPreparados valores{};
    // The title's nosso número and its digit as the bank works them out, kept for the other
    // fields of the same title's records (filled by NossoNumeroEDigito, for the title it names).
    mutable const TZEDiTitulo* nossoNumeroDoTitulo = nullptr;
    mutable std::pair<QString, QString> nossoNumeroEDigito{};

    TZEDiTitulo& t() const { return *titulo; }
    const QString& valor(const QString& nome) const { return valores.value(nome); }
    // The bank's nosso número and digit of the title, worked out once for all its fields.
    const std::pair<QString, QString>& NossoNumeroEDigito() const;
};

using Campo = CampoDe<Contexto>;
using LayoutRegistro = LayoutDe<Contexto>;
using Fonte = Campo::Fonte;
using Condicao = LayoutRegistro::Condicao;

// The name of a value the title's preparation computed once for several fields
// (Contexto::valores), as a field's source in a table of constant rows.
struct ValorPreparado
{
    const char* nome;
};

// A field as a row of constant data: its name and constant as text, its source as a plain
// function (a lambda without captures), the name of a prepared value, or blanks or zeros. A
// bank's tables written as arrays of these rows are data the compiler only lays out, where fields
// built one by one are code to optimise, a std::function and two QStrings each; Campos turns the
// rows into the writer's fields when a bank's layouts are first made.
struct LinhaLayout
{
    using Funcao = QString (*)(const Contexto&);
    using Acrescimo = Campo::Acrescimo;
    enum class Origem : unsigned char { Constante, Funcao, Acrescimo, Preparado, Brancos, Zeros };

    int inicio{};
    int fim{};
    TipoCampo tipo{};
    const char* nome{};
    Origem origem{};
    const char* texto{}; // the constant (UTF-8), or the prepared value's name
    Funcao funcao{};
    Acrescimo acrescimo{};

    constexpr LinhaLayout(int ini, int f, TipoCampo t, const char* n, const char* constante)
        : inicio(ini), fim(f), tipo(t), nome(n), origem(Origem::Constante), texto(constante)
    {}
    constexpr LinhaLayout(int ini, int f, TipoCampo t, const char* n, Funcao fonte)
        : inicio(ini), fim(f), tipo(t), nome(n), origem(Origem::Funcao), funcao(fonte)
    {}
    constexpr LinhaLayout(int ini, int f, TipoCampo t, const char* n, Acrescimo fonte)
        : inicio(ini), fim(f), tipo(t), nome(n), origem(Origem::Acrescimo), acrescimo(fonte)
    {}
    constexpr LinhaLayout(int ini, int f, TipoCampo t, const char* n, ValorPreparado valor)
        : inicio(ini), fim(f), tipo(t), nome(n), origem(Origem::Preparado), texto(valor.nome)
    {}
    // Blanks (A) or zeros (N) over the positions, as Campo::Brancos and Campo::Zeros.
    static constexpr LinhaLayout Brancos(int ini, int f, const char* n = "Brancos")
    {
        LinhaLayout l(ini, f, TipoCampo::A, n, "");
        l.origem = Origem::Brancos;
        return l;
    }
    static constexpr LinhaLayout Zeros(int ini, int f, const char* n = "Zeros")
    {
        LinhaLayout l(ini, f, TipoCampo::N, n, "");
        l.origem = Origem::Zeros;
        return l;
    }

    Campo campo() const;
};

// The writer's fields of a table of rows, in their order.
std::vector<Campo> Campos(std::span<const LinhaLayout> linhas);

// Builds the record from its table. A numeric value that does not fit its field is refused with
// a message naming the title and the field; the record always has its exact width.
QString EscreverRegistro(const LayoutRegistro& layout, const Contexto& ctx);
// The same written into linha (EscreverRegistroEmDe): a file's records one after the other in one
// string of the caller's; without controles, its control characters left for the encoding of the
// file's bytes to replace (AcrescentarRegistroWindows1252).
void EscreverRegistroEm(const LayoutRegistro& layout, const Contexto& ctx, QString& linha,
                        bool controles = true);

// A field of a return line and what is done with its text.
using Leitura = std::function<void(Contexto&, TZEDiTitulo&, const QString&)>;
struct CampoRetorno
{
    int inicio{};
    int fim{};
    QString nome{};
    Leitura aplicar{};
};

void LerCampos(const std::vector<CampoRetorno>& campos, Contexto& ctx, TZEDiTitulo& titulo,
               const QString& linha);

// A return line that cannot be read stops the reading, naming the line (indice counts from 0).
[[noreturn]] void RecusarLinhaDoRetorno(qsizetype indice, const BoletoError& erro);
// A problem of the return line being read (ctx.linhas lines before it) that does not stop the
// reading: kept in the boleto's AvisosRetorno, naming the line.
void AvisarLinhaDoRetorno(Contexto& ctx, const QString& aviso);

// Common readers of return fields.
namespace ler {
Leitura Texto(QString TZEDiTitulo::*campo, bool aparar = false);
Leitura Valor(Decimal TZEDiTitulo::*campo);
// A date in the picture; with seNumeroPositivo the field must read as a number above 0 first.
Leitura Data(QDate TZEDiTitulo::*campo, const QString& formato, bool seNumeroPositivo = false);
Leitura NossoNumero();
Leitura Carteira();
Leitura Vencimento(const QString& formato, bool seNumeroPositivo = false);
Leitura ValorDocumento();
// The occurrence code as a number (0 when it is not one) through the bank's table.
Leitura Ocorrencia();
} // namespace ler

} // namespace boleto
