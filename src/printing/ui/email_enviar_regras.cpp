/*
 * Supplies the e-mail window with what it decides without touching widgets: proposed addresses,
 * the contact list statement, the SMTP account and the check before a send. The proposals come
 * from lookups in the network database, each turned into one display text whose address
 * EnderecoDaProposta later cuts out and AcrescentarEndereco joins to a recipients field. Account
 * reading comes with a default port, and VerificarEnvio judges the resulting account with the
 * typed fields, returning the first obstacle as data for the caller to show.
 */
#include "printing/ui/email_enviar_regras.h"

#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "printing/ui/email_sender.h"

// Both names are references into the session object, so assigning through them changes the session
// itself, not a copy.
QString& ClienteEmFoco = SessaoDoPrograma.sessao.ClienteEmFoco;
QString& VendedorDocumento = SessaoDoPrograma.sessao.VendedorDocumento;

namespace {

QString Entrada(const QString& nome, const QString& papel, const QString& email)
{
    // The blanks inside the angle brackets become part of what EnderecoDaProposta returns: an
    // e-mail " ABC " is stored here as "< abc >" and comes back as " abc ".
    return PrimeiraMaiuscula(nome) + " [" + papel + "] < " + email.trimmed().toLower() + " >";
}

// One lookup by an equal column; the row's fields in the order asked, empty when none.
QStringList Linha(const QString& sql)
{
    Dataset ds(&QvDbGlobal().Rede);
    QStringList campos;
    // A failed query and a query without rows both give an empty list, so callers must test
    // isEmpty() before indexing. Only the first row is read.
    if (!AbrirSql(ds, &QvDbGlobal().Rede, sql) || ds.isEmpty())
        return campos;
    for (int i = 0; i < ds.fieldCount(); ++i)
        campos << ds.field(i).asString();
    return campos;
}

// The name is looked up in both tables, and the second lookup does not depend on the first: one
// call can add no entry, one or two, each with its own role.
void Vendedor(QStringList& lista, const QString& nome, const QString& papelVendedor,
              const QString& papelRevenda)
{
    if (nome.trimmed().isEmpty())
        return;
    const QStringList v = Linha("select email,nome from vendedor where nome=" + ColocarAspas(nome));
    if (!v.isEmpty() && !v[0].trimmed().isEmpty())
        lista << Entrada(v[1], papelVendedor, v[0]);
    const QStringList r = Linha("select email,fantasia from revenda where fantasia=" + ColocarAspas(nome));
    if (!r.isEmpty() && !r[0].trimmed().isEmpty())
        lista << Entrada(r[1], papelRevenda, r[0]);
}

void Indicador(QStringList& lista, const QString& indicacao)
{
    if (indicacao.trimmed().isEmpty())
        return;
    const QStringList i =
        Linha("select email,indicacao from indica where indicacao=" + ColocarAspas(indicacao));
    if (!i.isEmpty() && !i[0].trimmed().isEmpty())
        lista << Entrada(i[1], "Indicador", i[0]);
}

} // namespace

// The document's salesperson comes first, then the name is tried as cliente, clipot and fornec,
// and the first table that qualifies ends the search. Duplicates stay: a salesperson who is on
// both the document and the customer's record appears twice, under different roles.
QStringList PropostasEmail(const QString& cliente, const QString& vendedor)
{
    QStringList lista;
    Vendedor(lista, vendedor, "vendedor associado", "Revenda associada");
    if (cliente.trimmed().isEmpty())
        return lista;
    const QStringList c = Linha("select fantasia,email,vendedor,indicacao from cliente where fantasia=" +
                                ColocarAspas(cliente));
    if (!c.isEmpty()) {
        // A customer with neither e-mail nor salesperson ends the search here, before the contacts
        // and the indicador are read.
        if (c[1].trimmed().isEmpty() && c[2].trimmed().isEmpty())
            return lista;
        if (!c[1].trimmed().isEmpty())
            lista << Entrada(c[0], "email principal", c[1]);
        Vendedor(lista, c[2], "vendedor cad cliente", "Revenda");
        Dataset contatos(&QvDbGlobal().Rede);
        if (AbrirSql(contatos, &QvDbGlobal().Rede,
                     "select contato,setor,email from contat where fantasia=" + ColocarAspas(cliente))) {
            for (contatos.first(); !contatos.eof(); contatos.next())
                if (!contatos.fieldByName("email").asString().trimmed().isEmpty())
                    lista << Entrada(contatos.fieldByName("contato").asString() + " - " +
                                         contatos.fieldByName("setor").asString(),
                                     "Contato Cliente", contatos.fieldByName("email").asString());
        }
        Indicador(lista, c[3]);
        // A row in cliente is final even when it added nothing; the other two tables are for names
        // that are not customers.
        return lista;
    }
    const QStringList p =
        Linha("select fantasia,email,vendedor,indicacao from clipot where fantasia=" + ColocarAspas(cliente));
    // Unlike cliente, a clipot row counts only if it has an e-mail; without one the search goes on
    // to fornec.
    if (!p.isEmpty() && !p[1].trimmed().isEmpty()) {
        lista << Entrada(p[0], "email principal", p[1]);
        Vendedor(lista, p[2], "vendedor", "Revenda");
        Indicador(lista, p[3]);
        return lista;
    }
    const QStringList f = Linha("select fantasia,email from fornec where fantasia=" + ColocarAspas(cliente));
    if (!f.isEmpty() && !f[1].trimmed().isEmpty())
        lista << Entrada(f[0], "email principal", f[1]);
    return lista;
}

QString EnderecoDaProposta(const QString& proposta)
{
    // Searching from the end keeps a "<" in the name from being taken for the address. In "Ana
    // [vendedor] < x >" the marks are at 15 and 19, so the three characters from 16 are returned,
    // " x ". Without a proper pair the result is empty.
    const int abre = int(proposta.lastIndexOf('<'));
    const int fecha = int(proposta.lastIndexOf('>'));
    return abre >= 0 && fecha > abre ? proposta.mid(abre + 1, fecha - abre - 1) : QString();
}

QString AcrescentarEndereco(const QString& campo, const QString& endereco)
{
    const QString atual = campo.trimmed();
    return atual.isEmpty() ? endereco : atual + ";" + endereco;
}

QString SqlListaContatos(const QString& tipo, const QString& pesquisa)
{
    struct Lista
    {
        const char* tipo;
        const char* campos;
        const char* tabela;
        const char* chave;
    };
    // Table and column names come only from these rows; the caller's kind is merely compared with
    // them, case included.
    static const Lista listas[] = {
        {"cliente", "fantasia,email", "cliente", "fantasia"},
        {"amigos", "nome,email", "amigos", "nome"},
        {"fornec", "fantasia,email", "fornec", "fantasia"},
        {"vendedor", "nome,email", "vendedor", "nome"},
        {"clipot", "fantasia,email", "clipot", "fantasia"},
        {"indica", "indicacao,email", "indica", "Indicacao"},
        {"contat", "fantasia,contato,email", "contat", "fantasia"},
    };
    // The arg() call with several values fills the markers in one pass, so a "%1" within the
    // search pattern is not replaced in turn. Marker %3 serves both the filter and the order.
    for (const Lista& l : listas)
        if (tipo == l.tipo)
            return QString("select %1 from %2 where %3 like %4 order by %3")
                .arg(l.campos, l.tabela, l.chave, PadraoComecaCom(MaiusculasSql(pesquisa)));
    return {};
}

ContaEmail AssimilaConfigEmail()
{
    ContaEmail conta = LerContaEmail();
    if (conta.porta.isEmpty()) {
        ExecutaSql("update configgeral set emailporta=" + ColocarAspas("25"));
        conta = LerContaEmail();
    }
    // Covers an update that failed or left the port empty on rereading: the caller still gets a
    // port, though it is not stored.
    if (conta.porta.isEmpty())
        conta.porta = "25";
    return conta;
}

bool GravarConfigEmail(const ContaEmail& conta)
{
    // The password arrives already quoted as SQL text, so the real statement and the one with
    // stars differ in nothing else. There is no where clause: every row of configgeral is updated.
    const auto comando = [&conta](const QString& senha) {
        return "update configgeral set emailporta=" + ColocarAspas(conta.porta) +
               ",conta=" + ColocarAspas(conta.conta) + ",senha=" + senha +
               ",servidor=" + ColocarAspas(conta.servidor) +
               ",emailprotocolossl=" + ColocarAspas(conta.protocolo);
    };
    // The activity log is read by whoever may see it: a refused save names the account's
    // password as stars.
    return ExecutaSqlMostrando(comando(ColocarAspas(conta.senha)), comando("'******'"), nullptr, true);
}

FaltaEnvio VerificarEnvio(const QString& destino, const QString& copia, const QString& assunto,
                          const ContaEmail& conta, bool podeConfigurar)
{
    QString motivo;
    // Splitting first makes a field holding only separators and blanks, such as " ; , ", count as
    // empty.
    if (TInternetEnviarEmail::Destinatarios(destino, {}).isEmpty())
        return {"o destino deve ser preenchido !!!", "EdDestino"};
    // The copy is checked only once the destination has passed, so the reason shown belongs to the
    // first field that failed.
    if (!EnderecosValidos(destino, true, motivo) || !EnderecosValidos(copia, false, motivo))
        return {NomeUsuario + ", " + motivo, "EdDestino"};
    if (assunto.trimmed().isEmpty())
        return {"O Assunto deve ser Preenchido !!!", "Assunto"};
    if (AssinaturaEmailUsuario.trimmed().isEmpty())
        return {"Você tem que definir em direitos do usuário o email de retorno em caso do destinatário do "
                "email queira retornar [assinatura do email], fale com seu supervisor !!!",
                "EmailAssinatura"};
    // The user's own account can stand in for the global one, but password, server and port must
    // still come from the account passed in. The password is not trimmed, so one made of blanks
    // counts as filled.
    const bool semConta = conta.conta.trimmed().isEmpty() && ContaEmailUsuario.trimmed().isEmpty();
    if (semConta || conta.senha.isEmpty() || conta.servidor.trimmed().isEmpty() ||
        conta.porta.trimmed().isEmpty()) {
        const QString inicio = NomeUsuario + " você tem que cadastrar os dados da configuração do email "
                                             "[servidor SMTP, conta, porta e senha de acesso ao provedor de "
                                             "email global ou do usuário ";
        // Only a user who may configure gets the third value, which asks the caller to open the
        // settings.
        if (podeConfigurar)
            return {inicio + "em direitos] antes de Enviar !!!", "servidor", true};
        return {inicio + "em direitos] antes de Enviar , fale com seu supervisor !!!", "EdDestino"};
    }
    return {};
}
