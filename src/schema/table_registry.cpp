/*
 * Gathers the routine lists of all areas into one index and runs a routine by name. The include of
 * table_areas.inc is expanded twice, first to declare the area functions and then to fill Areas
 * with them, so one line there registers an area. Lookups go through a lower-cased key, built the
 * same way for storing and for searching.
 */
#include "schema/table_registry.h"

#include "core/db/table_declaration.h"
#include "core/text/conversoes.h"
#include "schema/generico_db.h"

#include <QHash>

#define AREA_TABELAS(funcao) std::span<const RotinaTabela> funcao();
#include "schema/table_areas.inc"
#undef AREA_TABELAS

namespace {

using AreaTabelas = std::span<const RotinaTabela> (*)();

constexpr AreaTabelas Areas[] = {
#define AREA_TABELAS(funcao) funcao,
#include "schema/table_areas.inc"
#undef AREA_TABELAS
};

QString Chave(const QString& nome)
{
    return MinusculasNome(nome);
}

// Built once; the first of two routines under one name wins (a test keeps names unique).
const QHash<QString, const RotinaTabela*>& IndiceRotinas()
{
    static const QHash<QString, const RotinaTabela*> indice = [] {
        QHash<QString, const RotinaTabela*> h;
        for (const RotinaTabela* r : RotinasTabelasRegistradas())
            if (!h.contains(Chave(QString::fromLatin1(r->nome))))
                h.insert(Chave(QString::fromLatin1(r->nome)), r);
        return h;
    }();
    return indice;
}

} // namespace

void RotinaTabela::operator()(Connection* conexao) const
{
    if (metodo)
        (GenericoDbGlobal().*metodo)(conexao);
    else if (rotina)
        rotina(conexao);
}

std::vector<const RotinaTabela*> RotinasTabelasRegistradas()
{
    std::vector<const RotinaTabela*> todas;
    // Only addresses are collected, so the list behind each span must have static storage, or the
    // index would keep dangling pointers.
    for (AreaTabelas area : Areas)
        for (const RotinaTabela& r : area())
            todas.push_back(&r);
    return todas;
}

const RotinaTabela* AcharRotinaTabela(const QString& nome)
{
    return IndiceRotinas().value(Chave(nome), nullptr);
}

bool CriarTabelaRegistrada(const QString& nome, Connection* conexao)
{
    const RotinaTabela* rotina = AcharRotinaTabela(nome);
    if (!rotina)
        return false;
    // Named so that it lives until after the routine returns; an unnamed temporary would end
    // before the call.
    const RotinaTabelaEmCurso emCurso;
    (*rotina)(conexao);
    return true;
}
