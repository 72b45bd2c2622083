// Production tables: orders and quotes with their raw materials and process steps, the project
// and activity lookups, complexity surcharges and the measurement sheet.
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/text/conversoes.h"
#include "schema/generico_db.h"
#include "schema/grupos_colunas.h"
#include "schema/table_registry.h"

namespace {

// Replaces an old text column by the reference the fill statement writes into `referencia`,
// then drops the old column; true when it was dropped. The column goes only when the fill ran
// and no row that holds an old value is left without its reference: a name that matched
// nothing keeps its text, and the next run tries again. A conversion left undone is logged.
bool ConverterColunaProducao(const QString& tabela, const QString& antiga, const QString& referencia,
                             const QString& preencher, bool mostrarErro = false)
{
    // The fill runs before the count because the count judges what it achieved. When it fails, the
    // conversion ends here with the old text untouched. mostrarErro applies to this statement
    // alone, while the drop at the end always passes true.
    if (!ExecutaSql(preencher, nullptr, mostrarErro)) {
        GravarLog("Conversão", "Coluna " + antiga + " de " + tabela + " mantida: preenchimento falhou");
        return false;
    }
    // Empty when the count could not be read: then nothing is dropped either.
    const QString pendentes =
        PrimeiroCampoSql("select count(*) from " + tabela + " where " + antiga + " is not null and " +
                             antiga + "<>'' and (" + referencia + " is null or " + referencia + "=0)",
                         &QvDbGlobal().Rede);
    // Any answer other than the text 0 keeps the column. If 3 rows hold a name that matched
    // nothing, the count reads 3 and the log carries that number. An unread count is empty, which
    // also differs from 0. Rows whose old value is null or empty are not counted, as they have no
    // text to lose.
    if (pendentes != "0") {
        GravarLog("Conversão", "Coluna " + antiga + " de " + tabela + " mantida: " + pendentes +
                                   " linha(s) sem " + referencia);
        return false;
    }
    // The drop comes last because MySQL cannot roll it back. Its result is what the caller gets,
    // so a drop that fails reports false even though the references are already filled, and the
    // conversion is tried again while the column exists.
    return ExecutaSql("alter table " + tabela + " drop " + antiga, nullptr, true);
}

// CriaArquivoSql receives just the table name, so it depends on the DeclararColunas call right
// before it, and no other declaration may come between the two. The clean-up statements follow
// once the table exists. They run on each call and find nothing left to change when repeated.
void CriaProducao(Connection* conexao)
{
    // A size such as 16,4 means sixteen digits in all with four after the point, so the largest
    // value is 999999999999.9999. ColunasRetencaoServico stands for a shared group of columns set
    // in at that place. A column added here also belongs in ItensProdHst, which declares the order
    // history, or an archived order would lose its value.
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"VendaGerada", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"Titulo", "varchar", "60"},
        {"id_Cliente", "int"},
        {"id_clipot", "int"},
        {"Cliente", "varchar", "60"},
        {"Data", "date"},
        {"PrazoEntrega", "date"},
        {"Conclusao", "datetime"},
        {"Vendedor", "varchar", "40"},
        {"Comissao", "double", "16,4"},
        {"AcrescimoTotal", "double", "16,4"},
        {"DescontoTotal", "double", "16,4"},
        {"Total", "double", "16,4"},
        {"totaltroca", "double", "16,2"},
        {"NF", "varchar", "25"},
        {"NFes", "varchar", "10"},
        {"RPS", "varchar", "10"},
        {"Observacao", "blob"},
        {"Ocorrencia", "varchar", "40"},
        {"Responsavel", "varchar", "20"},
        {"Destino", "varchar", "20"},
        {"Tipo", "varchar", "1"},
        {"VlComissao", "double", "12,4"},
        {"Frete", "double", "14,4"},
        {"cnf", "varchar", "10"},
        {"Placa", "varchar", "25"},
        {"IcmsFrete", "double", "10,4"},
        {"CupomFiscal", "varchar", "10"},
        {"Serie", "varchar", "5"},
        {"modelo", "varchar", "2"},
        {"Natureza", "varchar", "5"},
        {"SitTrib", "varchar", "4"},
        {"Operador", "varchar", "40"},
        {"Destinatario", "varchar", "60"},
        {"Emissao", "datetime"},
        {"TipoNota", "varchar", "1"},
        {"DataHoraAtualizado", "datetime"},
        {"OperadorAtualizado", "varchar", "40"},
        {"OrcamentoOrigem", "varchar", "15"},
        {"Protocolo", "varchar", "60"},
        {"Danfe", "varchar", "150"},
        {"Projeto", "varchar", "40"},
        {"LoteRecibo", "int"},
        {"Importacao", "double", "16,4"},
        {"ValorFidelidade", "double", "16,4"},
        {"ValorBCIcms", "double", "16,4"},
        {"ValorIcms", "double", "16,4"},
        {"ValorBCIcmsST", "double", "16,4"},
        {"ValorIcmsST", "double", "16,4"},
        {ColunasRetencaoServico},
        {"servbaseinss", "double", "16,4"},
        {"userAltBaseReg", "varchar", "1"},
        {"PedidoInicio", "datetime"},
        {"PedidoFim", "datetime"},
        {"PedidoDuracao", "double", "10,4"},
        {"situacao", "varchar", "10"},
        {"CustoMatPrima", "double", "16,4"},
        {"CustoMaoObra", "double", "16,4"},
        {"CustoComplexidade", "double", "16,4"},
        {"CustoOperacional", "double", "16,4"},
        {"CustoTerceiros", "double", "16,4"},
        {"LucroDesejado", "double", "16,4"},
        {"Impostos", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoRede, "producao", conexao);
    // The index leads with Empresa, so it serves a search by company and number or by company
    // alone, but not one by Numero alone.
    CriarIndices(TipoBancoRede, "producao", "EmpNum", "Empresa,Numero");
    // An SQL comparison with = never matches null, so orders with a null number need the second
    // test to be removed as well.
    ExecutaSql("delete from producao where Numero=" + ColocarAspas("") + " or Numero is null");
    // Two type codes are rewritten: 2 becomes Z and 0 becomes 3. Neither new code is the source of
    // the other statement, so their order does not matter and a second run leaves the rows as they
    // are. CriaProdutos applies the same pair to the order items, and the two tables must keep
    // agreeing on the codes.
    ExecutaSql("update producao Set Tipo=" + ColocarAspas("Z") + " where Tipo=" + ColocarAspas("2"));
    ExecutaSql("update producao Set Tipo=" + ColocarAspas("3") + " where Tipo=" + ColocarAspas("0"));
}

// Each row relates two whole quantities to a surcharge, with one column for a percentage and one
// for an amount in reais. Both surcharge columns keep two decimals, so 12.345 would be stored
// rounded.
void CriaProdComplexidade(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"qtprocesso", "int", "0"},
        {"qtproduzir", "int", "0"},
        {"acrescimopercentual", "double", "8,2"},
        {"acrescimoreais", "double", "10,2"},
    });
    CriaArquivoSql(TipoBancoRede, "prodcomplexidade", conexao);
}

// Projeto has the same 40 characters here as in producao and prodhst. Widening it in one place
// alone would let a name into the lookup that does not fit the order.
void CriaProdProjeto(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Projeto", "varchar", "40"},
    });
    CriaArquivoSql(TipoBancoRede, "prodprojeto", conexao);
    CriarIndices(TipoBancoRede, "prodprojeto", "prodprojeto", "Projeto");
}

// This routine has to run before the text activities of processo and kitprocesso are converted,
// since both conversions copy id_prodativ from here. An activity still without its id would leave
// those rows pending and their old column in place.
void CriaProdAtiv(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_prodativ", "int"},
        {"Atividade", "varchar", "30"},
        {"Duracao", "int"},
        {"Custo", "double", "16,4"},
    });
    // A new table is made with its indexes; the calls below then find them there.
    AdicionarIndice("id_prodativ", "id_prodativ");
    AdicionarIndice("Atividade", "Atividade");
    CriaArquivoSql(TipoBancoRede, "prodativ", conexao);
    // Activities without an id take their own record number: a row with recno 7 and id_prodativ
    // null or 0 gets 7. Ids already set are left alone, because process steps refer to them.
    ExecutaSql("update prodativ set id_prodativ=recno where id_prodativ is null or id_prodativ=0");
    CriarIndices(TipoBancoRede, "prodativ", "id_prodativ", "id_prodativ");
    CriarIndices(TipoBancoRede, "prodativ", "Atividade", "Atividade");
}

// The table is brought to its declared columns first, so that id_operador, id_maquina and
// id_prodativ exist when the conversions write into them. Each conversion then swaps one text
// column for its id, and the last statement links the steps to their product lines.
void CriaProcesso(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_Produto", "int"},
        {"Empresa", "varchar", "15"},
        {"Codigo", "varchar", "11"},
        {"Numero", "varchar", "20"},
        {"id_Maquina", "int"},
        {"id_prodativ", "int"},
        {"id_operador", "int"},
        {"Previsao", "datetime"},
        {"Inicio", "datetime"},
        {"Fim", "datetime"},
        {"Observacao", "blob"},
        {"Qtde", "double", "16,4"},
        {"Custo", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoRede, "processo", conexao);
    CriarIndices(TipoBancoRede, "processo", "empnumcod", "Empresa,Numero,codigo");
    CriarIndices(TipoBancoRede, "processo", "id_produto", "id_produto");
    // The column checks look at the shared network connection, not at the conexao passed in.
    Connection* rede = &QvDbGlobal().Rede;
    // Once a conversion has dropped its column this test fails, so the work is done a single time.
    // While some operator name has no match, the column stays and the block runs again on the next
    // call.
    if (ExisteFieldMySql(rede, "processo", "operador")) {
        const bool convertido = ConverterColunaProducao(
            "processo", "operador", "id_operador",
            "update processo inner join operador on operador.operador=processo.operador set "
            "processo.id_operador=operador.id_operador");
        // The machine's name went with the operator's in older versions; its id is filled from
        // MaquinaOperacao below.
        if (convertido && ExisteFieldMySql(rede, "processo", "maquina"))
            ExecutaSql("alter table processo drop maquina", nullptr, true);
    }
    // MaquinaOperacao is the text that gives the machine its id. It is handled apart from the
    // operator, so an unknown operator name does not hold the machines back.
    if (ExisteFieldMySql(rede, "processo", "MaquinaOperacao"))
        ConverterColunaProducao(
            "processo", "MaquinaOperacao", "id_maquina",
            "update processo inner join maquina on maquina.maquina=processo.MaquinaOperacao set "
            "processo.id_maquina=maquina.id_maquina");
    // The join compares activity names as text, so a step whose activity is not registered in
    // prodativ keeps its name and the column with it.
    if (ExisteFieldMySql(rede, "processo", "atividade"))
        ConverterColunaProducao(
            "processo", "atividade", "id_prodativ",
            "update processo inner join prodativ on prodativ.Atividade=processo.Atividade set "
            "processo.id_prodativ=prodativ.id_prodativ");
    // A step belongs to the product line with the same company, order number and product code, and
    // stores that line's recno. Steps already linked are skipped by the null test. A step with no
    // such line stays null and is looked up again on the next call.
    ExecutaSql("update processo inner join produtos on produtos.empresa=processo.empresa and  "
               "produtos.numero=processo.numero and  produtos.codigo=processo.codigo set "
               "processo.id_produto=produtos.recno where processo.id_produto is null",
               nullptr, true);
}

// The history of processo holds the same set of columns, though Codigo is declared in another
// place, so rows have to be moved by column name and not by position. A column added to one table
// must be added to the other.
void CriaProcHst(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_Produto", "int"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"id_Maquina", "int"},
        {"id_prodativ", "int"},
        {"id_operador", "int"},
        {"Codigo", "varchar", "11"},
        {"Previsao", "datetime"},
        {"Inicio", "datetime"},
        {"Fim", "datetime"},
        {"Observacao", "blob"},
        {"Qtde", "double", "16,4"},
        {"Custo", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoRede, "prochst", conexao);
}

// Each row is a raw material used by an order item. CodigoRelacao is the code of the item it
// belongs to and Codigo that of the material itself, which is why the join below compares
// produtos.codigo with codigorelacao.
void CriaMatPrima(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_produto", "int"},
        {"Sequencia", "varchar", "6"},
        {"Tipo", "varchar", "1"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"CodigoRelacao", "varchar", "11"},
        {"Codigo", "varchar", "11"},
        {"Data", "date"},
        {"Descricao", "varchar", "80"},
        {"Unidade", "varchar", "3"},
        {"Qtde", "double", "16,4"},
        {"QtdeUnitaria", "double", "16,4"},
        {"QtdeRelacionada", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"},
        {"PrecoUnitario", "double", "16,4"},
        {"Altura", "double", "16,4"},
        {"Largura", "double", "16,4"},
        {"MetroQuadrado", "double", "12,4"},
        {"Observacao", "blob"},
        {"Total", "double", "16,4"},
        {"EmpresaBaixa", "varchar", "15"},
        {"DataConclusao", "datetime"},
        {"Vendedor", "varchar", "40"},
        {"Operador", "varchar", "40"},
        {"Datahoraalteracao", "datetime"},
        {"Contagem", "varchar", "1"},
        {"PerdaPercentual", "double", "10,4"},
    });
    CriaArquivoSql(TipoBancoRede, "matprima", conexao);
    CriarIndices(TipoBancoRede, "matprima", "empnum", "Empresa,Numero");
    CriarIndices(TipoBancoRede, "matprima", "id_produto", "id_produto");
    ExecutaSql("delete from matprima where Numero=" + ColocarAspas(""));
    // The same recoding as in producao and produtos, so that a material keeps the type code of its
    // order.
    ExecutaSql("update matprima Set Tipo=" + ColocarAspas("Z") + " where Tipo=" + ColocarAspas("2"));
    // An order may list the same product code on two lines, so the item number takes part in the
    // join to tell them apart. With code 100 on items 1 and 2, a material of item 2 gets the recno
    // of the second line. A fill error is shown here, unlike in the conversions of processo.
    if (ExisteFieldMySql(&QvDbGlobal().Rede, "matprima", "item"))
        ConverterColunaProducao(
            "matprima", "item", "id_produto",
            "update matprima inner join produtos on produtos.empresa=matprima.empresa and  "
            "produtos.numero=matprima.numero and  produtos.codigo=matprima.codigorelacao and  "
            "produtos.item=matprima.item set matprima.id_produto=produtos.recno where "
            "matprima.id_produto is null",
            true);
}

// The history of matprima has the same columns in a slightly different order, so a copy between
// the two must name its columns. Its item column is converted in the same way, with the ids looked
// up in produtos.
void CriaMatPHst(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_produto", "int"},
        {"Sequencia", "varchar", "6"},
        {"Tipo", "varchar", "1"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"CodigoRelacao", "varchar", "11"},
        {"Codigo", "varchar", "11"},
        {"Data", "date"},
        {"Descricao", "varchar", "80"},
        {"Unidade", "varchar", "3"},
        {"Qtde", "double", "16,4"},
        {"QtdeUnitaria", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"},
        {"PrecoUnitario", "double", "16,4"},
        {"Altura", "double", "16,4"},
        {"Largura", "double", "16,4"},
        {"MetroQuadrado", "double", "12,4"},
        {"QtdeRelacionada", "double", "16,4"},
        {"Observacao", "blob"},
        {"Total", "double", "16,4"},
        {"DataConclusao", "datetime"},
        {"EmpresaBaixa", "varchar", "15"},
        {"Vendedor", "varchar", "40"},
        {"Operador", "varchar", "40"},
        {"Datahoraalteracao", "datetime"},
        {"Contagem", "varchar", "1"},
        {"PerdaPercentual", "double", "10,4"},
    });
    CriaArquivoSql(TipoBancoRede, "matphst", conexao);
    CriarIndices(TipoBancoRede, "matphst", "EmpNum", "Empresa,Numero");
    CriarIndices(TipoBancoRede, "matphst", "id_produto", "id_produto");
    if (ExisteFieldMySql(&QvDbGlobal().Rede, "matphst", "item"))
        ConverterColunaProducao(
            "matphst", "item", "id_produto",
            "update matphst inner join produtos on produtos.empresa=matphst.empresa and  "
            "produtos.numero=matphst.numero and  produtos.codigo=matphst.codigorelacao and  "
            "produtos.item=matphst.item set matphst.id_produto=produtos.recno where "
            "matphst.id_produto is null",
            true);
}

// Machine, activity and operator are kept here as text of 30 characters and no conversion to ids
// takes place, in contrast to processo. A measurement therefore keeps the name it was written with
// even if the registry changes.
void CriaMedicao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_Produto", "int"},
        {"data", "date"},
        {"numeroos", "varchar", "8"},
        {"Empresa", "varchar", "15"},
        {"Codigo", "varchar", "11"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "30"},
        {"Atividade", "varchar", "30"},
        {"Operador", "varchar", "30"},
        {"horainicial", "time"},
        {"horafinal", "time"},
        {"kminicial", "double", "8,1"},
        {"kmfinal", "double", "8,1"},
        {"Observacao", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "medicao", conexao);
    CriarIndices(TipoBancoRede, "medicao", "medempnumcod", "Empresa,Numero,codigo");
    CriarIndices(TipoBancoRede, "medicao", "id_produto", "id_produto");
}

} // namespace

// The creation routines are local to this file, so this list is the way to reach them from
// outside. A new routine has no effect until it is entered here.
std::span<const RotinaTabela> RotinasTabelasProducao()
{
    // The array is static, so the returned span stays valid after the call. CriaProdAtiv stands
    // before CriaProcesso, whose activity conversion needs the ids filled there; keep that order
    // when adding entries.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaProducao", CriaProducao},       {"CriaProdComplexidade", CriaProdComplexidade},
        {"CriaProdProjeto", CriaProdProjeto}, {"CriaProdAtiv", CriaProdAtiv},
        {"CriaProcesso", CriaProcesso},       {"CriaProcHst", CriaProcHst},
        {"CriaMatPrima", CriaMatPrima},       {"CriaMatPHst", CriaMatPHst},
        {"CriaMedicao", CriaMedicao},
    };
    return rotinas;
}
