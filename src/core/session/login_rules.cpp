/*
 * Answers the login's questions with SQL on the network connection, mostly against `vendedor`.
 * ConferirUsuario comes first: the row it returns, with the stored password form and the check's
 * outcome, is what UsuarioDemitido and RegravarSenhaAntiga work from. Passwords are written as
 * salted hashes, and the rights end up in the program-wide ListaDireitos.
 */
#include "core/session/login_rules.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/password_transform.h"
#include "platform/sql/dataset.h"

namespace {

bool TemLinha(const QString& sql)
{
    Dataset ds;
    return AbrirSql(ds, ConexaoRede(), sql) && !ds.isEmpty();
}

// The one row is addressed by recno, not by nickname. `mostrarErro` separates the two callers: the
// rewrite of an old form passes false, the password change passes true.
bool GravarHash(const QString& recno, const QString& senha, bool mostrarErro)
{
    return ExecutaSql("update vendedor set direitosenha=" + ColocarAspas(GerarHashSenha(senha)) +
                          " where recno=" + ColocarAspas(recno),
                      ConexaoRede(), mostrarErro);
}

} // namespace

// The result starts as UsuarioNaoEncontrado and keeps that value when the query fails or finds no
// row. With a row, recno and the stored form are filled in even if the password is wrong.
UsuarioConferido ConferirUsuario(const QString& apelido, const QString& senha, UsoSenha uso)
{
    UsuarioConferido usuario;
    Dataset ds;
    if (!AbrirSql(ds, ConexaoRede(),
                  "select recno,direitosenha,EmailAssinatura from vendedor where apelido=" +
                      ColocarAspas(apelido)) ||
        ds.isEmpty())
        return usuario;
    usuario.recno = TextoCampo(ds, "recno");
    usuario.senhaArmazenada = TextoCampo(ds, "direitosenha");
    usuario.assinaturaEmail = TextoCampo(ds, "EmailAssinatura");
    usuario.resultado = SenhaAceita(senha, usuario.senhaArmazenada, uso) ? Conferencia::Confere
                                                                         : Conferencia::SenhaNaoConfere;
    return usuario;
}

bool ExisteUsuarioComSenha()
{
    return TemLinha("select recno from vendedor where direitosenha<>'' and direitosenha is not null");
}

bool GravarPrimeiroSupervisor(const QString& apelido, const QString& senha)
{
    if (apelido.trimmed().isEmpty() || senha.trimmed().isEmpty())
        return false;
    // The row goes in without a password, takes its recno as id_vendedor, and only then gets the
    // hash. The && chain stops at the first refused statement but undoes nothing, hence the
    // caller's transaction.
    return ExecutaSql(
               "insert into vendedor (tipousuario,salario,apelido,nome,empresa,sexo)  VALUES ('SUPERVISOR'," +
                   ValorSql(1) + "," + ColocarAspas(apelido) + "," + ColocarAspas(apelido) +
                   ",'Empresa','M')",
               ConexaoRede()) &&
           ExecutaSql("update vendedor set id_vendedor=recno where id_vendedor is null or id_vendedor=0",
                      ConexaoRede()) &&
           ExecutaSql("update vendedor set direitosenha=" + ColocarAspas(GerarHashSenha(senha)) +
                          " where apelido=" + ColocarAspas(apelido),
                      ConexaoRede());
}

// The query does not filter by module, so one blocked row of the user in `usuario` is enough.
bool UsuarioBloqueado(const QString& apelido)
{
    return TemLinha("select recno from usuario where usuario=" + ColocarAspas(apelido.trimmed()) +
                    " and bloqueio='S' limit 0,1");
}

bool UsuarioDemitido(const UsuarioConferido& usuario)
{
    return !usuario.recno.isEmpty() &&
           TemLinha("select recno from vendedor where recno=" + ColocarAspas(usuario.recno) +
                    " and demissao is not null and demissao>='1867-10-01'");
}

bool RegravarSenhaAntiga(const UsuarioConferido& usuario, const QString& senha)
{
    // Confere alone is not enough, because the login use also accepts the master password. Without
    // the second check, that password would be stored as the user's own.
    if (usuario.resultado != Conferencia::Confere || SenhaEmHash(usuario.senhaArmazenada) ||
        !SenhaDoUsuario(senha, usuario.senhaArmazenada))
        return false;
    return GravarHash(usuario.recno, senha, false);
}

bool GravarSenhaNova(const QString& recno, const QString& senha)
{
    return GravarHash(recno, senha, true);
}

void CarregarDireitosUsuario(const QString& idVendedor, const std::function<void(int, int)>& passo)
{
    Dataset direitos;
    AbrirSql(direitos, ConexaoRede(),
             "select nome,status from vensenblob where id_vendedor=" + ColocarAspas(idVendedor) +
                 " and status='T'");
    QStringList& lista = EstadoVariaveis().ListaDireitos;
    // The list is emptied before the query's outcome is tested, so a failed load leaves no rights
    // rather than those of the previous user.
    lista.clear();
    if (!direitos.active())
        return;
    const int total = direitos.recordCount();
    for (direitos.first(); !direitos.eof(); direitos.next()) {
        lista << TextoCampo(direitos, "nome").toLower();
        if (passo)
            passo(int(lista.size()), total);
    }
}
