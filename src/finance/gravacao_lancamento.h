#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/sql/posting_key.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

// The writing side of the entry rules: what a post or a delete writes once every check and
// question is behind it, as plain values, written by one routine inside one unit of work. The
// routines take the unit's connection, so two workstations (two connections) can post at once.

// One column of an entry as the server stores it (dates 'yyyy-mm-dd', numbers with a point, a
// binary column's bytes one per character).
struct ColunaLancamento
{
    QString nome;
    std::optional<QString> valor;
    FieldType tipo = FieldType::String;
    bool binario = false;
};

// A row of the activity log written with the entry.
struct LinhaLog
{
    QString operacao;
    QString detalhe;
};

struct GravacaoLancamento
{
    bool inclusao = false;
    QString recno; // the edited entry
    // An insertion: every column to write. An edit: the columns the user changed, each with the
    // value it had when the edit began (in `antes`), so that a column another workstation
    // changed meanwhile is not written back.
    std::vector<ColunaLancamento> colunas;
    std::vector<std::optional<QString>> antes;
    QString operador;
    // A linked pair ("DOC"): both entries take this entry's paid value as planned and paid value.
    QString auxiliarDoc;
    double valorDoc = 0;
    // An edited automatic apportionment ("RTA"): its parts are deleted before the entry is written.
    QString auxiliarRta;
    // The automatic apportionment runs over the written entry.
    bool ratear = false;
    std::vector<LinhaLog> logs;
};

struct ResultadoGravacao
{
    QString recno;
    qint64 idRecpag = 0;
    QString dataHora;       // the server's date and time of the write, "yyyy-mm-dd hh:mm:ss"
    int partes = 0;         // apportionment parts written
    QString auxiliarRateio; // the apportionment's auxiliary document, when parts were written
};

// The entry to edit is no longer in the table (another workstation deleted it).
class LancamentoAusente : public std::runtime_error
{
public:
    LancamentoAusente() : std::runtime_error("lançamento não encontrado") {}
};

// A column this edit changed was changed at another workstation since the edit began; nothing
// is written.
class LancamentoAlterado : public std::runtime_error
{
public:
    LancamentoAlterado() : std::runtime_error("lançamento alterado em outra estação") {}
};

// Writes a post inside the unit of work open on `conexao`. An edit throws LancamentoAusente or
// LancamentoAlterado, and then writes nothing. `lido`: the rows of LeituraInicialLancamento(g),
// when the unit sent it with its first statement; otherwise it is read here. `cauda`: the unit's
// posting tail, when it has one: the last log row of a post that is not apportioned goes there,
// to the server with the commit, instead of on its own; so does a new entry written with nothing
// else but its log row, and its number is then the posting's reference (`recno` left empty).
ResultadoGravacao EscreverLancamento(Connection& conexao, const GravacaoLancamento& g,
                                     const ResultSet* lido = nullptr, PostingTail* cauda = nullptr);
// The reading a post starts with (the server's clock, and for an insertion the greatest
// identities): it takes no lock, so it may go to the server with the unit's first statement.
QString LeituraInicialLancamento(const GravacaoLancamento& g);

// The automatic apportionment of the entry `recno` (already written), inside the unit: its
// earlier parts deleted, one part per applicable rule of `rateio`, the entry marked
// "DISTRIBUIDOR". Nothing for a "DISTRIBUIDO" entry, one linked under an auxiliary document of
// another kind than an apportionment's, or one whose plan of accounts has no rule for its company. Returns
// the number of parts and their auxiliary document.
int RatearLancamento(Connection& conexao, const QString& recno, const QString& operador, QString* auxiliar);

// The rules of `rateio` that apply to an entry's plan of accounts and company, in the table's
// order: when the first rule of the plan names a company, only the rules for the entry's
// company; otherwise every rule of the plan. Each row: empresa, percentual, principalratiar,
// secundarioratiar.
struct RegraRateio
{
    QString empresa;
    double percentual = 0;
    QString principal;
    QString secundario;
};
std::vector<RegraRateio> RegrasRateio(Connection& conexao, const QString& secundario, const QString& empresa);

// What a delete writes.
struct ExclusaoLancamento
{
    QString recno;
    // The other entry of a "DOC" pair, deleted with it: its auxiliary document, kind, issue date
    // (as SQL) and planned value.
    QString docAuxiliar, docTipo, docData, docValor;
    // An apportioned entry ("DISTRIBUIDOR", auxiliary "RT..."): its parts go with it.
    QString auxiliarRateio;
    std::vector<LinhaLog> logs;
};
void ExcluirLancamento(Connection& conexao, const ExclusaoLancamento& e);

// A date-time of the server now, "yyyy-mm-dd hh:mm:ss".
QString AgoraNoServidor(Connection& conexao);
