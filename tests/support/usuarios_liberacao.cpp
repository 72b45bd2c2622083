/*
 * Fills the vendedor and vensenblob tables with a fixed cast of users, so release tests start from
 * the same rows whatever was there before. Both tables are emptied first, then the users go in,
 * then their caixaliberareimpressao rights, joined by id_vendedor. Statements run through the
 * TestDatabase one by one.
 */
#include "support/usuarios_liberacao.h"

#include "core/text/conversoes.h"
#include "core/text/password_transform.h"

void CriarUsuariosLiberacao(TestDatabase& db)
{
    db.exec("delete from vendedor");
    db.exec("delete from vensenblob");
    struct Usuario
    {
        int id;
        const char* apelido;
        const char* tipo;
        const char* senha;
        const char* formula;
        // Spliced into the insert without ColocarAspas, so it must already be valid SQL: the bare
        // word null, or a date carrying its own quotes.
        const char* demissao;
        double desconto;
    };
    const Usuario usuarios[] = {{1, "SUP", "SUPERVISOR", "1234", "", "null", 0},
                                {2, "ANA", "VENDEDOR", "abcd", "", "null", 10},
                                {3, "BETO", "VENDEDOR", "beto", "", "null", 0},
                                {4, "CAIO", "VENDEDOR", "caio", "A+B", "null", 0},
                                {5, "EVA", "VENDEDOR", "eva", "A+", "null", 0},
                                {6, "DINO", "VENDEDOR", "dino", "", "'2020-01-01'", 0}};
    for (const Usuario& u : usuarios)
        db.exec("insert into vendedor (id_vendedor,apelido,nome,tipousuario,direitosenha,algoritimo,demissao,"
                "descontopercentual) values (" +
                QString::number(u.id) + "," + ColocarAspas(u.apelido) + "," + ColocarAspas(u.apelido) + "," +
                ColocarAspas(u.tipo) + "," + ColocarAspas(GerarHashSenha(u.senha)) + "," +
                ColocarAspas(u.formula) + "," + u.demissao + "," + QString::number(u.desconto) + ")");
    // User 3 gets an explicit 'F' row below, while user 1 has no row.
    for (const int id : {2, 4, 5, 6})
        db.exec("insert into vensenblob (id_vendedor,nome,status) values (" + QString::number(id) +
                ",'caixaliberareimpressao','T')");
    db.exec("insert into vensenblob (id_vendedor,nome,status) values (3,'caixaliberareimpressao','F')");
}
