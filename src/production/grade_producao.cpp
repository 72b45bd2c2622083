/*
 * Flattens the grid rows of one order, or of a list of orders, into a work table and hands back
 * the query, title and template name that print it. All reading goes through one connection and
 * ends as insert statements in memory; only then is the other connection used to drop, create and
 * fill the table. A refusal therefore leaves the lines of an earlier print untouched. The column
 * list, the paired name and value lists and the final grouping depend on one another, so a new
 * column has to be followed through all three.
 */
#include "production/grade_producao.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"
#include "production/ordem_impressa.h"
#include "production/producao_db.h"

#include <QFile>

namespace {

// The photo variant gains fotoproduto, loses qtdeitem and dataconclusao, and keeps dataentrega as
// a plain date. The inserts name their columns: one they leave out stays null, but one they name
// must exist here for the same value of foto.
QString ColunasGradeProducao(bool foto)
{
    return "recno int(11) not null auto_increment primary key, empresa varchar(15), numero varchar(15), "
           "cliente varchar(60), vendedor varchar(40), comissao double(16,4), titulo varchar(60), "
           "ocorrencia varchar(40), tipoimptipo varchar(30), id_grade int(11), codigo varchar(11), "
           "descricao varchar(80), detalhada blob, " +
           QString(foto ? "fotoproduto longblob, " : "") +
           "unidade varchar(3), precovenda double(16,4), precocusto double(16,4), totalitem double(16,4), " +
           QString(foto ? "" : "qtdeitem double(10,4), ") +
           "desconto double(16,4), acrescimo double(16,4), " +
           QString(foto ? "dataentrega date, " : "dataentrega datetime, dataconclusao datetime, ") +
           "data date, prazoentrega date, totalvenda double(16,4), qtde double(10,4), gradedesc1 "
           "varchar(30), "
           "gradedesc2 varchar(30), matprimacodigo varchar(11), matprimadescricao varchar(80), "
           "matprimadetalhada blob, matprimaunidade varchar(3), matprimaprecovenda double(16,4), "
           "matprimaprecocusto double(16,4), matprimatotalitem double(16,4), matprimaqtdeitem double(10,4), "
           "key NewIndex (codigo, empresa)";
}

QString Numero(const LinhaImpressa& l, const QString& coluna)
{
    return ColocarAspas(ValorSql(l.numero(coluna)));
}

// The text is cut by length, not parsed: "2024-05-03 14:20:00" stays whole with comHora and
// becomes "2024-05-03" without it.
QString DataGrade(const LinhaImpressa& l, const QString& coluna, bool comHora)
{
    const QString v = l[coluna];
    // Empty dates and zero dates such as "0000-00-00" become the bare word null; inside quotes it
    // would be a string, not a missing date.
    if (v.isEmpty() || v.startsWith("0000"))
        return "null";
    return ColocarAspas(comHora ? v.left(19) : v.left(10));
}

// A picture's bytes as a hexadecimal literal: no byte goes through a text encoding.
QString BytesSql(const QByteArray& bytes)
{
    // Bytes FF D8 become 0xffd8. An empty picture needs its own case, because 0x without digits is
    // not a literal.
    return bytes.isEmpty() ? QString("null") : "0x" + QString::fromLatin1(bytes.toHex());
}

} // namespace

QStringList LerMarcadosGrade(Connection& tmp)
{
    QStringList marcados;
    try {
        for (const LinhaImpressa& l : LerLinhasImpressas(tmp, "select marca from marca" + CodigoMaquina))
            marcados << l["marca"];
    } catch (const SqlError& e) {
        // A workstation that never flagged anything has no flags table yet: nothing is flagged.
        if (e.kind() != SqlError::Kind::MissingTable)
            throw;
    }
    return marcados;
}

// Ten marks pass and eleven are refused. The notice is written only for an empty list; in the
// other cases aviso keeps whatever it held before the call.
QString RecusaMarcadosGrade(const QStringList& marcados, QString* aviso)
{
    if (marcados.size() > 10)
        return ", selecione apenas dez registros !!!";
    if (marcados.isEmpty() && aviso)
        *aviso = ", será exibido todos os registros !!!";
    return {};
}

// Either returns early with recusa filled and nothing written, or writes the work table and fills
// the other fields. With foto set, tabelaFoto must be a usable table name, since it is joined as
// it stands into the drop, create and insert statements.
GradeProducao MontarGradeProducao(Connection& rede, Connection& trabalho, const PedidoGradeProducao& p,
                                  bool destinoFinanceiro, const QString& tabelaFoto)
{
    GradeProducao g;
    const bool listagem =
        p.tipo == TipoGradeProducao::ProducaoListagem || p.tipo == TipoGradeProducao::OrcamentoListagem;
    const bool producao = p.tipo == TipoGradeProducao::Producao;
    if (p.foto) {
        g.recusa = RecusaMarcadosGrade(p.marcados);
        if (!g.recusa.isEmpty())
            return g;
    }
    // A listing has no single number to look up, so it skips this check and may end with an empty
    // table. For one order only the grid is tested here; the join below can still drop rows.
    if (!listagem && rede.query("select recno from grademovimento where empresa=" + ColocarAspas(p.empresa) +
                                " and numero=" + ColocarAspas(p.numero) + " limit 1")
                         .rows.empty()) {
        g.recusa = " não existe movimentação de grade relacionado a esse registro !!!";
        return g;
    }
    // The grid rows with their items. The item must be the grid row's own company's: a grid of
    // another company under the same number is not this order's.
    const TabelasProducao t = TabelasDaProducao(p.historico);
    // The inner join leaves out a grid row that has no item with its company, number and code. The
    // alias produtos lets the same text serve the active and the archive table.
    QString sql =
        "select grademovimento.empresa, grademovimento.numero, grademovimento.codigo, "
        "grademovimento.id_grade, grademovimento.qtde, produtos.recno as recnoitem, produtos.descricao, "
        "produtos.detalhada, produtos.unidade, produtos.precovenda, produtos.precocusto, produtos.total, "
        "produtos.qtde as qtdeitem, produtos.desconto, produtos.acrescimo, produtos.dataentrega, "
        "produtos.dataconclusao from grademovimento inner join " +
        t.produtos +
        " produtos on produtos.empresa=grademovimento.empresa and "
        "produtos.numero=grademovimento.numero and produtos.codigo=grademovimento.codigo";
    if (listagem)
        // The list's condition names the orders' own columns: it runs on the orders alone, where
        // no column of the grid or the items makes its names ambiguous. The archive copy goes by
        // the active table's name, which the condition may name.
        sql += " inner join (select empresa, numero from " + t.producao + " producao" +
               (p.condicaoLista.trimmed().isEmpty() ? QString() : " where " + p.condicaoLista) +
               ") lista on lista.numero=grademovimento.numero and lista.empresa=grademovimento.empresa";
    else
        sql += " where grademovimento.empresa=" + ColocarAspas(p.empresa) +
               " and grademovimento.numero=" + ColocarAspas(p.numero);
    // A marked item brings in all its grid rows; no marks means every item. The listing's text
    // ends in an "on" clause and the other in a "where" clause, and the leading "and" extends
    // either one.
    if (p.foto && !p.marcados.isEmpty())
        sql += " and produtos.recno in (" + ListaAspas(p.marcados) + ")";
    // If two items of an order share a code, the join yields each grid row twice. Grouping by the
    // grid row's recno brings it back to one line, so its quantity is not summed twice by the
    // final query.
    sql += " group by grademovimento.recno order by grademovimento.recno";
    const std::vector<LinhaImpressa> grade = LerLinhasImpressas(rede, sql);

    // Everything a line needs is read first; the work table is then written in one unit.
    QStringList inserts;
    g.tabela = p.foto ? tabelaFoto : TabelaGradeProducao;
    for (const LinhaImpressa& l : grade) {
        QStringList colunas = {"empresa",   "numero",    "codigo",     "id_grade",   "descricao",
                               "detalhada", "unidade",   "precovenda", "precocusto", "totalitem",
                               "desconto",  "acrescimo", "qtde",       "tipoimptipo"};
        // Values pair with colunas by position. Here qtde is the grid row's quantity; the item's
        // own quantity travels separately as qtdeitem.
        QStringList valores = {
            ColocarAspas(l["empresa"]),  ColocarAspas(l["numero"]),    ColocarAspas(l["codigo"]),
            ColocarAspas(l["id_grade"]), ColocarAspas(l["descricao"]), ColocarAspas(l["detalhada"]),
            ColocarAspas(l["unidade"]),  Numero(l, "precovenda"),      Numero(l, "precocusto"),
            Numero(l, "total"),          Numero(l, "desconto"),        Numero(l, "acrescimo"),
            Numero(l, "qtde"),           ColocarAspas(p.destino)};
        if (p.foto) {
            const auto foto = LerLinhasImpressas(rede, "select fotoproduto,caminhofoto from " + t.produtos +
                                                           " where recno=" + ColocarAspas(l["recnoitem"]));
            QByteArray bytes = foto.empty() ? QByteArray() : foto.front().bytes("fotoproduto");
            const QString caminho = foto.empty() ? QString() : foto.front()["caminhofoto"].trimmed();
            // The picture stored in the row wins and the file is only a fallback. With neither,
            // the line is kept and its picture is null.
            if (bytes.isEmpty() && !caminho.isEmpty()) {
                QFile arquivo(caminho);
                if (!arquivo.open(QIODevice::ReadOnly)) {
                    // The message drops the first three characters of the path: "F:\fotos\a.jpg"
                    // is shown as "fotos\a.jpg". One file that cannot be opened refuses the whole
                    // print, and tabela is cleared because no table has been made yet.
                    g.recusa = ", Arquivo [" + caminho.mid(3).left(255) + "]" +
                               " não existe, ou não é possível reconectar a unidade mapeada." +
                               " Verifique!!!)";
                    g.tabela.clear();
                    return g;
                }
                bytes = arquivo.readAll();
            }
            colunas << "fotoproduto";
            valores << BytesSql(bytes);
        } else {
            colunas << "qtdeitem"
                    << "dataentrega"
                    << "dataconclusao";
            valores << Numero(l, "qtdeitem") << DataGrade(l, "dataentrega", true)
                    << DataGrade(l, "dataconclusao", true);
        }
        // Both joins are inner, so a grid with only one of its two descriptions finds no row and
        // neither is filled in.
        const auto desc = LerLinhasImpressas(
            rede, "select gradedesc1.gradedesc1, gradedesc2.gradedesc2 from grade inner join gradedesc1 on "
                  "gradedesc1.recno=grade.id_gradedesc1 inner join gradedesc2 on "
                  "gradedesc2.recno=grade.id_gradedesc2 "
                  "where grade.recno=" +
                      ColocarAspas(l["id_grade"]));
        colunas << "gradedesc1"
                << "gradedesc2";
        valores << ColocarAspas(desc.empty() ? QString() : desc.front()["gradedesc1"])
                << ColocarAspas(desc.empty() ? QString() : desc.front()["gradedesc2"]);
        const auto ordem = LerLinhasImpressas(
            rede, "select * from " + t.producao + " where numero=" + ColocarAspas(l["numero"]) +
                      " and empresa=" + ColocarAspas(l["empresa"]) + " limit 1");
        if (!ordem.empty()) {
            const LinhaImpressa& o = ordem.front();
            colunas << "cliente"
                    << "data"
                    << "prazoentrega"
                    << "titulo"
                    << "ocorrencia"
                    << "totalvenda"
                    << "comissao"
                    << "vendedor";
            // The order's total is repeated on each of its lines as totalvenda, so summing that
            // column would multiply it.
            valores << ColocarAspas(o["cliente"]) << DataGrade(o, "data", false)
                    << DataGrade(o, "prazoentrega", false) << ColocarAspas(o["titulo"])
                    << ColocarAspas(o["ocorrencia"]) << Numero(o, "total") << Numero(o, "comissao")
                    << ColocarAspas(o["vendedor"]);
        }
        // A production order's lines carry the first raw material of their product; a quote's none.
        if (producao) {
            const auto mat = LerLinhasImpressas(
                rede, "select * from " + t.matprima + " where numero=" + ColocarAspas(l["numero"]) +
                          " and codigorelacao=" + ColocarAspas(l["codigo"]) +
                          " and empresa=" + ColocarAspas(l["empresa"]) + " order by recno limit 1");
            if (!mat.empty()) {
                const LinhaImpressa& m = mat.front();
                colunas << "matprimacodigo"
                        << "matprimadescricao"
                        << "matprimadetalhada"
                        << "matprimaunidade"
                        << "matprimaprecocusto"
                        << "matprimatotalitem"
                        << "matprimaqtdeitem";
                valores << ColocarAspas(m["codigo"]) << ColocarAspas(m["descricao"])
                        << ColocarAspas(m["observacao"]) << ColocarAspas(m["unidade"])
                        << Numero(m, "precovenda") << Numero(m, "total") << Numero(m, "qtde");
            }
        }
        inserts << "insert into " + g.tabela + " (" + colunas.join(",") + ") values (" + valores.join(",") +
                       ")";
    }
    // The table's structure first (the server commits a structure change on its own), then its
    // lines as one unit.
    trabalho.execute("drop table if exists " + g.tabela);
    trabalho.execute("create table " + g.tabela + " (" + ColunasGradeProducao(p.foto) + ")");
    {
        // The commit is reached only after the last insert has run; an error leaves before it. The
        // table itself has already been replaced by then, so the earlier print's lines are gone
        // either way.
        Transaction unidade(trabalho);
        for (const QString& i : inserts)
            trabalho.execute(i);
        unidade.commit();
    }
    g.linhas = int(inserts.size());
    // One line per product and pair of descriptions, the quantities of its grid rows summed.
    const QString grupo =
        listagem ? "numero, codigo, gradedesc1, gradedesc2" : "codigo, gradedesc1, gradedesc2";
    // Grid rows of 3 and 5 with the same code and descriptions come out as one line with qtdegrade
    // 8. A listing also groups by numero, so one product in two orders keeps two lines. The
    // ungrouped columns come from some row of the group, which needs a server mode that accepts
    // them.
    g.consultaLinhas =
        "select *, sum(qtde) as qtdegrade from " + g.tabela + " group by " + grupo + " order by " + grupo;
    g.titulo = listagem ? "Listagem de grade a produzir" : producao ? "Ordem de Produção Grade" : "Orçamento";
    if (p.foto)
        g.modelo = destinoFinanceiro ? "producaoorcamentogradevalor-16052017.fr3"
                                     : "producaoorcamentograde-16052017.fr3";
    else
        g.modelo = listagem ? "producaolistagemgrade.fr3" : "producaoorcamentograde.fr3";
    return g;
}
