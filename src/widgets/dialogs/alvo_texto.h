#pragma once

#include <QString>

class Connection;
class Dataset;
class Field;
class QWidget;

// A dataset field a lookup or a picker writes into: the dataset and the field's name.
struct CampoAlvo
{
    Dataset* dataset = nullptr;
    QString nome;

    // The field, or null when none is named or the dataset lacks it.
    Field* campo() const;
    explicit operator bool() const { return campo() != nullptr; }
};

// The text of the control a lookup or a picker writes into (an edit box, an editable combo,
// or any control with a "text" property), and writing it.
QString TextoDoControle(const QWidget* controle);
void DefinirTextoControle(QWidget* controle, const QString& texto);

// The connection a lookup's connection word names: "tmp" this machine's scratch database,
// "local" or "nivarolocal" this machine's database, anything else the shared one.
Connection* ConexaoDaPalavra(const QString& palavra);
