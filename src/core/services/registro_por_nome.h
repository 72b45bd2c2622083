#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Entries registered by name at start-up (window openers, document openers, fiscal screens'
// entries): an empty entry forgets the name.
template <class Entrada>
class RegistroPorNome
{
public:
    void registrar(const QString& nome, Entrada entrada)
    {
        if (entrada)
            entradas_.insert(nome, std::move(entrada));
        else
            entradas_.remove(nome);
    }
    bool contem(const QString& nome) const { return entradas_.contains(nome); }
    QStringList nomes() const { return entradas_.keys(); }
    void limpar() { entradas_.clear(); }
    // A copy of the entry (empty when none): it may run safely even when it registers entries
    // again (a test's start-up run).
    Entrada achar(const QString& nome) const { return entradas_.value(nome); }

private:
    QHash<QString, Entrada> entradas_;
};
