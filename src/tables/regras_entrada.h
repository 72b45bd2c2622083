#pragma once

#include <QString>
#include <QStringList>

class Field;

// The input rules a column of a lookup table may carry: each receives the typed text before
// it is stored and may convert it or refuse it with a message.
enum class RegraEntrada {
    Nenhuma,
    Maiusculas,     // upper case without accents; an apostrophe is refused and the input stops
    SemApostrofo,   // stored as typed; an apostrophe is refused and the input stops
    FirstUpper,     // capital initials, trimmed; an apostrophe is refused, the input goes on
    PriMaiuscula,   // capital initials, no other check
    BrancoNao,      // an empty text is refused, the column keeps its value
    ReadOnly,       // never typed into
    UseF3,          // only filled through its F3 search
    ExigePickup,    // must be part of one of the column's pick list options
    DataValida,     // a date, or empty
    DataHoraValida, // a date and time, or empty
};

// What a rule makes of a typed text.
struct ResultadoRegra
{
    enum class Acao { Gravar, Esvaziar, Manter } acao = Acao::Gravar;
    QString valor;    // what is stored when the action is Gravar
    QString mensagem; // shown to the user when not empty
    QString cor = "vermelho";
    bool interromper = false; // the input stops after the message (silent abort)
    bool fecharAlerta = false; // the floating notice is closed before the message
};

// The rule applied to the typed text; `legenda` is the column's caption, `opcoes` its pick list.
ResultadoRegra AplicarRegra(RegraEntrada regra, const QString& texto, const QString& legenda,
                            const QStringList& opcoes = {});

// Attaches the rule to a dataset field: the field's OnSetText runs it, shows its message
// through the message service and stores, empties or keeps the value as the rule says.
void LigarRegra(Field& campo, RegraEntrada regra, const QString& legenda, const QStringList& opcoes = {});
