/*
 * Drives a table of SQL checks and keeps their findings in `sysint`. The entry point picks table
 * rows by group code and runs each in two phases: every offending record is handed to the
 * registering function, then open problems whose record no longer offends are stamped solved. Both
 * phases identify a problem by check code, screen, company and record, so the queries must give
 * recno, company and identification in that order. The registering function takes a lock before it
 * looks for an open row, and leaves refused statements to its caller, which logs them.
 */
#include "fiscal/nfce/issuing/pre_validacao.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/reenvio_menu_nfce.h"
#include "platform/sql/transaction.h"

#include <QSet>

namespace {

// One check: its code, the step shown, the screen of its records and the query of the
// offending records (recno, company, identification) with "%1" where the company filter goes.
struct VerificacaoFiscal
{
    // Stored in `sysint` as `id_erro` and used to find the texts in `sysmsg`. If a check is
    // renumbered, its open rows are no longer found by any run and stay open.
    int codigo;
    const char* grupo; // the code that runs it ("4" runs 4 and 5)
    const char* passo;
    // Part of the key of an open problem (`descricaotela`), so renaming it strands open rows just
    // as renumbering the check does.
    const char* tela;
    const char* ofensores;
};

// Outgoing and incoming movement types.
#define PV_SAIDAS "'01568AHLPU'"
// The types form one quoted string, searched with locate() as a substring. An empty type would be
// found at position 1 of either list, which is why check 7 first demands a type that is not empty.
#define PV_ENTRADAS "'247BFZ'"
// The blanks at both ends matter: the text is pasted between "where" and "and", which would
// otherwise run into it.
#define PV_NF " ifnull(v.nf,'')<>'' "

// Checks run in the order of this table. "%1" stands after the last condition and before any
// "group by" or "order by", because the filter put there begins with " and ". A query that starts
// with "select recno" must have a plain `empresa` column; every other one must expose the company
// as `v.empresa`. Check 8 compares the movement's model with characters 21 and 22 of the access
// key, where the key holds the document model: a key with "65" there under a movement of model
// "55" is an offender.
const VerificacaoFiscal Verificacoes[] = {
    {1, "1", "Validação código tributário", "Estoque",
     "select recno,empresa,concat('Código interno [',empresa,' ',codigo,']') from estoque "
     "where ativo='S' and tipoproduto='produto' and ifnull(tributaria,'')='' %1"},
    {3, "3", "Verificando NCM", "Estoque",
     "select recno,empresa,concat('código interno[',empresa,' ',codigo,']') from estoque "
     "where ativo='S' and ifnull(ncm,'')='' %1"},
    {4, "4", "Verificando Pis e Cofins", "Estoque",
     "select recno,empresa,concat('código interno[',empresa,' ',codigo,']') from estoque "
     "where ativo='S' and ifnull(piscst,'')='' %1"},
    {5, "4", "Verificando Pis e Cofins", "Estoque",
     "select recno,empresa,concat('código interno[',empresa,' ',codigo,']') from estoque "
     "where ativo='S' and ifnull(cofcst,'')='' %1"},
    {6, "6", "Verificando CFOP no movimento", "Movimento",
     "select v.recno,v.empresa,concat('[',v.empresa,' ',v.numero,']') from venda v "
     "where" PV_NF "and ifnull(v.natureza,'')='' %1"},
    // The type is found in its list, the CFOP's first digit in the other direction's digits.
    {7, "7", "Verificando CFOP invertida no movimento", "Movimento",
     "select v.recno,v.empresa,concat('[',v.empresa,' ',v.numero,']') from venda v where" PV_NF
     "and ifnull(v.tipo,'')<>'' and ("
     "(locate(v.tipo," PV_SAIDAS ")>0 and (left(v.natureza,1) in ('1','2','3') or exists (select 1 from "
     "vendadet d where d.empresa=v.empresa and d.numero=v.numero and left(d.natureza,1) in ('1','2','3')))) "
     "or "
     "(locate(v.tipo," PV_ENTRADAS ")>0 and (left(v.natureza,1) in ('5','6','7') or exists (select 1 from "
     "vendadet d where d.empresa=v.empresa and d.numero=v.numero and left(d.natureza,1) in ('5','6','7'))))) "
     "%1 group by v.recno order by v.numero"},
    {8, "8", "Verificando Modelo de documento", "Movimento",
     "select v.recno,v.empresa,concat('[',v.empresa,' ',v.numero,']') from venda v join danfe d on "
     "d.empresa=v.empresa and d.numero=v.numero where v.tipo in ('2','4') and ifnull(v.modelo,'')<>'' and "
     "length(d.danfe)>=22 and substring(d.danfe,21,2)<>v.modelo %1 group by v.recno"},
    {9, "9", "Verificando movimento sem tipo fiscal", "Movimento",
     "select v.recno,v.empresa,concat('[',v.empresa,' ',d.codigo,']') from venda v join vendadet d on "
     "d.empresa=v.empresa and d.numero=v.numero where v.tipo='1' and ifnull(v.cupomfiscal,'')<>'' and "
     "((ifnull(d.tipotributo,'')='' and ifnull(d.icms,0)=0) or (d.tipotributo in ('F','I','N') and "
     "d.icms>0)) "
     "%1 order by d.tipotributo"},
    {10, "10", "Verificando CFOP na natureza de operação", "Movimento",
     "select v.recno,v.empresa,concat('[',v.empresa,' ',v.numero,']') from venda v where "
     "ifnull(v.natureza,'')<>'' and not exists (select 1 from natureza n where n.codigo=v.natureza) %1"},
    // The CFOP table has no company: a problem is registered under each company that uses it.
    {11, "11", "Verificando CFOP sem código contábil", "Natureza",
     "select n.recno,v.empresa,concat('[',v.empresa,' ',n.codigo,']') from natureza n join ("
     "select empresa,natureza from venda where ifnull(natureza,'')<>'' union "
     "select empresa,natureza from vendadet where ifnull(natureza,'')<>'') v on v.natureza=n.codigo "
     "where ifnull(n.contanaliticacontabil,'')='' %1 group by n.recno,v.empresa"},
    {12, "12", "Verificando Movimento sem modelo", "Movimento",
     "select v.recno,v.empresa,concat('[',v.empresa,' ',v.numero,']') from venda v where" PV_NF
     "and ifnull(v.modelo,'')='' %1"},
    {13, "13", "Verificando Movimento NF sem série definida", "Movimento",
     "select v.recno,v.empresa,concat('[',v.empresa,' ',v.numero,']') from venda v where" PV_NF
     "and ifnull(v.serie,'')='' %1"},
};

QString Ofensores(const VerificacaoFiscal& v, const QString& empresa)
{
    // The start of the query tells whether its company column needs the alias. For a company A,
    // check 3 receives " and empresa='A'" and check 6 " and v.empresa='A'".
    const QString tabela = QString::fromLatin1(v.ofensores).startsWith("select recno") ? "" : "v.";
    const QString filtro =
        empresa.isEmpty() ? QString() : " and " + tabela + "empresa=" + ColocarAspas(empresa);
    // An empty filter still has to go through arg(), since that is what removes the "%1" from the
    // statement. The text is read as UTF-8 because the identifications carry accents.
    return QString::fromUtf8(v.ofensores).arg(filtro);
}

// A statement the server refuses is logged under the run's caption and never ends
// the run: the check's other records and the checks after it go on. Offenders that could not be
// read leave the check's open problems as they are (none is taken for solved).
void LogarFalhaPreValidacao(const VerificacaoFiscal& v, const SqlError& e)
{
    GravarLog("Pré Validação", QString::fromUtf8(v.passo) + "\r\n" + e.message());
}

// The two phases differ in reach: registering follows the company asked for, solving covers all
// companies. A failure while reading offenders returns before the second phase.
void RodarVerificacao(const VerificacaoFiscal& v, const QString& empresa, bool progresso)
{
    Connection& c = QvDbGlobal().Rede;
    if (progresso)
        MostrarProgresso("Pré Validação...", QString::fromUtf8(v.passo), 0, 0, 0);
    const QString codigo = QString::number(v.codigo);
    const QString tela = ColocarAspas(QString::fromLatin1(v.tela));
    ResultSet ofensores;
    try {
        ofensores = c.query(Ofensores(v, empresa));
    } catch (const SqlError& e) {
        LogarFalhaPreValidacao(v, e);
        return;
    }
    if (progresso)
        ControlarProgresso({}, "remontar", {}, int(ofensores.rows.size()), 0);
    for (const auto& linha : ofensores.rows) {
        // Every record read moves the bar on by one.
        if (progresso)
            MostrarProgresso("Pré Validação...", QString::fromUtf8(v.passo), 0, int(ofensores.rows.size()),
                             0);
        try {
            // Check 9 gives a movement once for each offending item. The first one registers the
            // problem and the others find it open, so the text keeps the code of the first item
            // only.
            RegistrarProblemaFiscal(v.tela, linha[1].value_or(QString()), linha[0].value_or(QString()),
                                    v.codigo, linha[2].value_or(QString()));
        } catch (const SqlError& e) {
            LogarFalhaPreValidacao(v, e);
        }
    }
    if (progresso)
        MostrarProgresso("Pré Validação...", "Concluindo o que foi resolvido...", 0, 0, 0);
    // Both readings come before the update inside one try, so if either is refused nothing is
    // stamped.
    try {
        // Solved is judged over every company: an open problem of a record that no longer offends.
        QSet<QString> ainda;
        // Read without the company filter because the open problems below are of all companies. In
        // a run for company A, record 15 of company B that still offends must be in the set as
        // "15|B", or its problem would be stamped solved. The company belongs in the key since
        // check 11 reports one CFOP record under several companies.
        for (const auto& linha : c.query(Ofensores(v, {})).rows)
            ainda.insert(linha[0].value_or(QString()) + "|" + linha[1].value_or(QString()));
        const ResultSet abertos =
            c.query("select recno,id_registro,empresa from sysint where id_erro=" + ColocarAspas(codigo) +
                    " and descricaotela=" + tela + " and datahorasolucao is null");
        QStringList resolvidos;
        // With "15|B" in the set, an open row for record 15 of company A is collected and the one
        // of company B is left. What is collected is the recno of the `sysint` row, not that of
        // the record.
        for (const auto& linha : abertos.rows)
            if (!ainda.contains(linha[1].value_or(QString()) + "|" + linha[2].value_or(QString())))
                resolvidos << ColocarAspas(linha[0].value_or(QString()));
        // An empty list would give "in ()", which the server refuses. The update tests
        // `datahorasolucao` again so that a row stamped by another workstation since the reading
        // keeps its first date.
        if (!resolvidos.isEmpty())
            c.execute("update sysint set datahorasolucao=" + AgoraSqlNFCe() +
                      " where id_erro=" + ColocarAspas(codigo) + " and descricaotela=" + tela +
                      " and datahorasolucao is null and recno in (" + resolvidos.join(',') + ")");
    } catch (const SqlError& e) {
        LogarFalhaPreValidacao(v, e);
    }
}

} // namespace

void RegistrarProblemaFiscal(const QString& tela, const QString& empresa, const QString& registro, int codigo,
                             const QString& identificacao)
{
    Connection& c = QvDbGlobal().Rede;
    const QString cod = ColocarAspas(QString::number(codigo));
    // Only a row not yet solved matches, so a record that offends again after being corrected gets
    // a new row and the solved one stays as history.
    const QString onde = " where empresa=" + ColocarAspas(empresa) +
                         " and descricaotela=" + ColocarAspas(tela) + " and id_erro=" + cod +
                         " and id_registro=" + ColocarAspas(registro) + " and datahorasolucao is null";
    RunInTransaction(c, [&] {
        // Two workstations validating at once register one open row: the company's row is the lock.
        c.query("select recno from empresa where descricao=" + ColocarAspas(empresa) + " for update");
        // Must come after the lock: two workstations looking before it could both find nothing and
        // both insert. The return leaves only the lambda, with nothing written.
        if (!c.query("select recno from sysint" + onde).rows.empty())
            return;
        const ResultSet msg = c.query(
            "select id_tipoErro,descricaodetalhadaerro,descricaodetalhadasolucao from sysmsg where id_erro=" +
            cod + " limit 1");
        QString tipo, detalhe, solucao;
        // A code without a catalogue row is still registered, with its kind and both texts empty
        // and the identification alone to tell what is wrong.
        if (!msg.rows.empty()) {
            detalhe = msg.rows[0][1].value_or(QString());
            solucao = msg.rows[0][2].value_or(QString());
            tipo = PrimeiroCampoSql("select Descricao from systip where Id_SysTip=" +
                                        ColocarAspas(msg.rows[0][0].value_or(QString())),
                                    &c);
        }
        // The date goes in as an SQL expression; the seven quoted values must follow the order of
        // the remaining columns. `datahorasolucao` is left out, since a null there is what marks a
        // problem as open.
        c.execute(
            "INSERT INTO sysint (datahora,indentidademaquina,empresa,SysTipMsg,id_erro,detalheerro,"
            "descricaotela,id_registro) values (" +
            AgoraSqlNFCe() + "," +
            ListaAspas({EnderecoLocal + "(" + CodigoMaquina + ")", empresa, tipo, QString::number(codigo),
                        identificacao + "\r\n" + detalhe + "\r\n" + solucao, tela, registro}) +
            ")");
    });
}

void PreValidarEmissaoFiscal(const QString& codigoDado, const QString& empresa)
{
    // No table row has group "5", so that code would run nothing; as "4" it runs checks 4 and 5.
    // Blanks alone count as the empty code and run the whole table, while a code no row has, such
    // as "2", runs none.
    const QString codigo = codigoDado.trimmed() == "5" ? QStringLiteral("4") : codigoDado.trimmed();
    // The window only where someone issues at the screen, never under the menu's batch resend.
    const bool progresso = ContextoNFCeGlobal().EmissaoInterativa && !ReenvioNFCeBloqueado();
    if (progresso)
        MostrarProgresso("Pré Validação...", "Validação para emissão fiscal", 0, 0, 0);
    for (const VerificacaoFiscal& v : Verificacoes)
        if (codigo.isEmpty() || codigo == QLatin1StringView(v.grupo))
            RodarVerificacao(v, empresa, progresso);
    // Reached even when checks fail, as each one handles its own SQL errors. The flag is read once
    // at the start, so a window that was opened is also closed.
    if (progresso)
        ControlarProgresso({}, "fechar", {}, 0, 0);
}
