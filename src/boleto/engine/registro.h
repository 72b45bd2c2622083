#pragma once

#include "boleto/engine/decimal.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TZEDiBancoClass;
class TZEDiBoleto;
class TZEDiCedente;
class TZEDiTitulo;
class BoletoError;

// The fixed-width records of bank files as tables of fields, and the one writer and reader that
// walk them.
namespace boleto {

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
    QDateTime agora{};
    // Values a bank's title preparation computes once for several fields of its records.
    QHash<QString, QString> valores{};

    TZEDiTitulo& t() const { return *titulo; }
    QString valor(const QString& nome) const { return valores.value(nome); }
};

using Fonte = std::function<QString(const Contexto&)>;
using Condicao = std::function<bool(const Contexto&)>;

// N: digits padded on the left with "0"; a value longer than the field, or one carrying a
// decimal separator, is refused. A: text padded on the right with blanks, a longer text keeps its
// first characters. Ar: text padded on the left with blanks, keeping its first characters.
enum class TipoCampo { N, A, Ar };

struct Campo
{
    int inicio{};
    int fim{};
    TipoCampo tipo{};
    QString nome{};
    Fonte fonte{};
    QString constante{};

    Campo(int ini, int f, TipoCampo t, const QString& n, const char* valor)
        : inicio(ini), fim(f), tipo(t), nome(n), constante(QString::fromUtf8(valor))
    {}
    Campo(int ini, int f, TipoCampo t, const QString& n, const QString& valor)
        : inicio(ini), fim(f), tipo(t), nome(n), constante(valor)
    {}
    template <typename F>
    requires std::is_invocable_r_v<QString, F, const Contexto&> Campo(int ini, int f, TipoCampo t,
                                                                      const QString& n, F&& funcao)
        : inicio(ini), fim(f), tipo(t), nome(n), fonte(std::forward<F>(funcao))
    {}

    int tamanho() const { return fim - inicio + 1; }
    // Blanks (A) or zeros (N) over the positions.
    static Campo Brancos(int ini, int f, const QString& n = QStringLiteral("Brancos"));
    static Campo Zeros(int ini, int f, const QString& n = QStringLiteral("Zeros"));
};

struct LayoutRegistro
{
    QString nome{};
    int tamanho = 400;
    bool maiusculas = false;
    std::vector<Campo> campos{};
    // Written only when this holds (a title's optional records); always when empty.
    Condicao presente{};
    // Trailing fields written past the record's length only when this holds (an optional
    // extension some layouts add to a record).
    std::vector<Campo> extensao{};
    Condicao comExtensao{};

    // A copy with the given fields in place of the positions they cover: a bank's record
    // written as its differences from a standard one.
    LayoutRegistro com(std::vector<Campo> novos, const QString& novoNome = {}) const;
};

// Builds the record from its table. A numeric value that does not fit its field is refused with
// a message naming the title and the field; the record always has its exact width.
QString EscreverRegistro(const LayoutRegistro& layout, const Contexto& ctx);

// The problems of a layout table itself: fields out of order, overlapping or leaving gaps, or not
// ending at the record's length. Empty when the table is sound.
QStringList ConferirLayout(const LayoutRegistro& layout);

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
