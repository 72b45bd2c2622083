/*
 * Describes the finance and fiscal table editors as data, in one list that DescricoesFinancas
 * returns. Entries are written out in place or start from TabelaFiscalSimples;
 * RegistroBemImobilizado and RegistroSpedManual build on that simple table and then add or
 * overwrite fields. The registers that share a table also take their leading grid columns from
 * ColunasRegistroSped and append their own after them, so the order of those calls is the order of
 * the columns. Entries that need statements are built by lambdas called on the spot. Nothing is
 * shared between calls.
 */
#include "tables/descricao_tabela.h"

#include <initializer_list>

// The finance tables (accounts, chart of accounts, banks, payment methods, collection
// occurrences) and the fiscal code tables with the hand-kept registers of the tax files.

namespace {

// A code table of the fiscal files: one query, one caption, a right gating E I A.
DescricaoTabela TabelaFiscalSimples(const QString& editor, const QString& tabela, const QString& ordem,
                                    const QString& titulo, const QString& direito, ModoEditor modo)
{
    // The order may be a list of columns: "tributo" with "empresa,codigo" gives "select * from
    // tributo order by empresa,codigo". The right and the letters E I A are set without a test for
    // an empty right, so a table with fixed buttons is written out with ligados instead of going
    // through here. Callers that need more change the returned copy.
    return DescricaoTabela{.editor = editor,
                           .tabela = tabela,
                           .sql = "select * from " + tabela + " order by " + ordem,
                           .titulo = titulo,
                           .direito = direito,
                           .protegidos = "EIA",
                           .modo = modo};
}

// The registers of fixed assets (F120, F130): their long description on the page below the grid.
DescricaoTabela RegistroBemImobilizado(const QString& editor, const QString& tabela, const QString& titulo)
{
    // The table name is passed a second time as the right, so "spedf120" is both the table read
    // and the right asked for. A register whose right has another name cannot use this helper as
    // it stands. The rows come by company and then by mesano.
    DescricaoTabela d =
        TabelaFiscalSimples(editor, tabela, "empresa,mesano", titulo, tabela, ModoEditor::SemEspera);
    // The memo names a column of the same table; as the query selects every column, desc_bem_imob
    // arrives with the row and needs no query of its own.
    d.memo = "desc_bem_imob";
    d.tituloMemo = "Descrição detalhada";
    d.tamanhoPagina = 55;
    d.maximizar = true;
    return d;
}

// A register of the tax files kept by hand in a table shared with its sisters: its own rows, and
// a new row carries the register's code.
DescricaoTabela RegistroSpedManual(const QString& editor, const QString& tabela, const QString& registro,
                                   const QString& direito, const QString& sql, const QString& protegidos)
{
    // The simple table supplies the editor, table, caption, right and mode; its query and its
    // letters are replaced just below. The caption is made from the register code, so "1200" shows
    // as "Registro 1200", and the same code is used again for the default of new rows.
    DescricaoTabela d = TabelaFiscalSimples(editor, tabela, "empresa,data", "Registro " + registro, direito,
                                            ModoEditor::Modal);
    // The caller's query takes over because the table holds the rows of more than one register: it
    // has to carry the condition that keeps the sister's rows out, which the simple query lacks.
    d.sql = sql;
    d.protegidos = protegidos;
    // The default must satisfy the caller's where clause. A row added under 1200 gets registro
    // "1200" and is found again by registro='1200'; without the default it would not match its own
    // grid's filter after a reload. The grid column is read-only, so the user cannot fill it in by
    // hand.
    d.padroes = {{.tipo = PadraoNovaLinha::Tipo::Texto, .coluna = "registro", .texto = registro}};
    return d;
}

// The columns the grids of the registers kept in a shared table begin with (E520 and E530, 1200
// and 1210): the record, the company, the register and its date; the record and the register are
// the program's to write.
std::vector<ColunaTabela> ColunasRegistroSped()
{
    // These four stand in the same order as the first four columns of each register's select. A
    // fresh vector is returned each time, so a caller can append to it without touching the other
    // registers. Company and date stay open to typing, because no default is set for them here.
    return {{.nome = "recno", .legenda = "Recno", .largura = 10, .somenteLeitura = true},
            {.nome = "empresa", .legenda = "EMPRESA [F3]", .largura = 16},
            {.nome = "registro", .legenda = "Registro", .largura = 16, .somenteLeitura = true},
            {.nome = "data", .legenda = "Data", .largura = 12, .formato = "dd/mm/yyyy"}};
}

// The amounts of such a register: two decimals, named in capitals in the grid.
void ValoresRegistroSped(std::vector<ColunaTabela>& colunas, std::initializer_list<const char*> valores)
{
    // Appends to what the vector already holds and keeps the order of the names, so it is called
    // at the point where the amounts belong. "vl_sd_ipi" becomes a column named in small letters
    // with the caption "VL_SD_IPI". An empty list adds nothing.
    for (const char* valor : valores)
        colunas.push_back(
            {.nome = valor, .legenda = QString(valor).toUpper(), .largura = 12, .formato = "#,##0.00"});
}

// The finance keys are written out whole: "CprExcluir" + what, and so on for E I P A.
QStringList ChavesFinanceiro(const QString& excluir, const QString& incluir, const QString& imprimir,
                             const QString& alterar)
{
    // The result is positional, excluir, incluir, imprimir, alterar, to line up with E I P A.
    // Hand-written lists keep the same four places: EditarSaldo puts its one key third because it
    // protects only P, and EditarRateio leaves the third empty so that alterarrateio stays fourth.
    // Letter case is passed through unchanged, which is why each action has its own argument:
    // "cSecundario" gives "CprAlterarcSecundario" while "CSecundario" gives
    // "CprExcluirCSecundario".
    return {"CprExcluir" + excluir, "CprIncluir" + incluir, "CprImprimir" + imprimir, "CprAlterar" + alterar};
}

// The whole list is one return expression. A lambda followed by () runs at once and gives its
// entry in place, which allows assignments after a helper call; these lambdas capture nothing, and
// M is still usable in them because it is a type alias and not a variable.
std::vector<DescricaoTabela> MontarDescricoesFinancas()
{
    using M = ModoEditor;
    // Some queries narrow what is seen: EditarConta lists the accounts with ativa='S', and
    // EditarOcorreuHst the 100 rows with the highest recno. In EditarSaldo and
    // EditarVendedorSalario, %1 holds the place of a table name, so the text is no valid query
    // until that is filled in; these are also the entries that set tabelaTrabalho and
    // criaTrabalho. The numbers in complementares have gaps, as from 6 to 11 in EditarConta, so
    // they are written out and must not be renumbered by position.
    return {
        {.editor = "EditarConta",
         .tabela = "conta",
         .sql = "select * from conta where ativa='S' order by clienteconta",
         .titulo = "Conta Corrente",
         .protegidos = "EIPA",
         .chaves = ChavesFinanceiro("Conta", "Conta", "Conta", "Conta"),
         .ligados = "F",
         .modo = M::SemEspera,
         // The boleto's print layout and the remittance's CNAB layout are chosen, never typed.
         .escolhas = {{"layoutboleto", {"", "lPadrao", "lCarne", "lFatura", "lPadraoEntrega"}},
                      {"layoutcnab", {" ", "400", "240"}}},
         .complementares = {{0, "nomecedente"},
                            {1, "tipoconta"},
                            {2, "codigocedente"},
                            {3, "digitocodigocedente"},
                            {4, "especie"},
                            {5, "aceite"},
                            {6, "cip"},
                            {11, "carteira"},
                            {12, "carteiraprotesto"},
                            {13, "diasprotesto"},
                            {14, "jurosmora"},
                            {15, "multa"},
                            {16, "carteiraprotestocodigo"},
                            {17, "convenio"},
                            {18, "cpfcnpj"},
                            {19, "operacaodeposito"},
                            {21, "sacadoravalista"},
                            {22, "empresaavalista"},
                            {23, "convenioprotesto"},
                            {24, "nossonumero"},
                            {25, "nossonumeroprotesto"},
                            {26, "numerolote"},
                            {27, "modalidadecobrancacedente"},
                            {28, "modalidadecobrancaoutros"},
                            {31, "localpagamento"},
                            {32, "codinstrucao1"},
                            {33, "codinstrucao2"},
                            {34, "diaslimiteretorno"}},
         .maximizar = true},
        {.editor = "EditarCcustoS",
         .tabela = "ccustos",
         .sql = "select * from ccustos order by descricao",
         .titulo = "Plano de contas",
         .protegidos = "EIPA",
         .chaves = ChavesFinanceiro("CSecundario", "CSecundario", "CSecundario", "cSecundario"),
         .ligados = "F",
         .maximizar = true,
         .ajusteMax = true,
         .tiposListagem = {"Listagem Plano de Contas", "Listagem Plano de Contas(Analítica)"},
         .colunaTitulo = 2},
        {.editor = "EditarMaster",
         .tabela = "master",
         .sql = "select * from master order by descricao",
         .titulo = "Centro Resultado Master",
         .direito = "master",
         .protegidos = "EIA",
         .ligados = "F"},
        {.editor = "EditarBanco",
         .tabela = "banco",
         .sql = "select * from banco order by descricao",
         .titulo = "Tabela de bancos",
         .protegidos = "EIPA",
         .chaves = ChavesFinanceiro("Banco", "Banco", "Banco", "Banco"),
         .modo = M::Modal,
         .memo = "instrucao",
         .tituloMemo = "Observação para Boleto",
         .tamanhoPagina = 20},
        {.editor = "EditarFormaPag",
         .tabela = "formapag",
         .sql = "select * from formapag order by descricao",
         .titulo = "Forma de Pagamento",
         .protegidos = "EIPA",
         .chaves = ChavesFinanceiro("FPagamento", "FPagamento", "FPagamento", "FPagamento"),
         .maximizar = true},
        {.editor = "EditarTabOco",
         .tabela = "taboco",
         .sql = "select * from taboco order by ocorrencia",
         .titulo = "Tabela de Ocorrência de Cobrança",
         .ligados = "EIPA"},
        TabelaFiscalSimples("EditarTabOcor", "tabocor", "ocorrencia", "Tabela de Ocorrência",
                            "tabelaocorrencia", M::Chamador),
        {.editor = "EditarOcorreuHst",
         .tabela = "ocorreuhst",
         .sql = "select * from ocorreuhst order by recno desc limit 0,100",
         .titulo = "Registro de cobranças",
         .modo = M::SemEspera,
         .memo = "observacao",
         .tituloMemo = "Observação",
         .maximizar = true},
        // Fiscal code tables.
        {.editor = "EditarNatureza",
         .tabela = "natureza",
         .sql = "select * from natureza order by codigo",
         .titulo = "Natureza da Operação",
         .ligados = "EIPA"},
        TabelaFiscalSimples("EditarTributo", "tributo", "empresa,codigo", "Situação Tributária", "tributo",
                            M::Chamador),
        [] {
            // The helper has no argument for maximizar, so the entry is taken as a copy, changed
            // and returned. The rest stays as for the other code tables: ordered by company and
            // code, with E I A under the right "piscofins".
            DescricaoTabela d = TabelaFiscalSimples("EditarTribPisCofins", "tribpiscofins", "empresa,codigo",
                                                    "Pis e Cofins", "piscofins", ModoEditor::Chamador);
            d.maximizar = true;
            return d;
        }(),
        TabelaFiscalSimples("EditarIpi", "ipi", "codigoipi", "Código cst de Ipi", "ipi", M::Chamador),
        TabelaFiscalSimples("EditarPisServico", "pisservico", "codigo", "Código de serviço", "pisservico",
                            M::Modal),
        TabelaFiscalSimples("EditarPisAnp", "pisanp", "codigo", "Código de combustivel e solvente", "pisanp",
                            M::Modal),
        TabelaFiscalSimples("EditarPisCredito", "piscredito", "codigo", "Código de crédito base de cálculo",
                            "piscredito", M::Modal),
        TabelaFiscalSimples("EditarPisRetencao", "pisretencao", "codigo", "Código de Retenção Pis e Cofins",
                            "pisretencao", M::Modal),
        TabelaFiscalSimples("EditarGeneroItem", "generoitem", "codigo", "Gênero do ítem Pis Cofins",
                            "generoitem", M::Modal),
        {.editor = "EditarTabCEST",
         .tabela = "tabcest",
         .sql = "select * from tabcest order by item",
         .titulo = "Código Especificador da Substituição Tributária – CEST",
         .ligados = "EIAF",
         .modo = M::Modal,
         .memo = "descricao",
         .tituloMemo = "Descrição",
         .maisMemos = {{"ncm", "Alguns NCM associados"}}},
        // Views of this machine's work tables, filled by the balance and salary routines.
        {.editor = "EditarSaldo",
         .tabela = "saldo",
         .sql = "select * from %1 order by clienteconta",
         .titulo = "Saldo de Conta Bancária ",
         .protegidos = "P",
         .chaves = {"", "", "CprImprimirSaldo", ""},
         .modo = M::Modal,
         .tabelaTrabalho = "tempsaldo",
         .criaTrabalho = "CriaTmpSaldo",
         .gradeSomenteLeitura = true,
         .semGravar = true,
         .larguraTela = 90},
        {.editor = "EditarVendedorSalario",
         .tabela = "tabelasalario",
         .sql = "select * from %1 order by nivel",
         .titulo = "Tabela de Salário",
         .protegidos = "P",
         .chaves = {"", "", "parlenkorganizersalarioimprimir", ""},
         .modo = M::Modal,
         .tabelaTrabalho = "temptabsal",
         .criaTrabalho = "CriaTmpTabelaSalario",
         .gradeSomenteLeitura = true},
        {.editor = "EditarIbpTax",
         .tabela = "ibptax",
         .sql = "select * from ibptax",
         .titulo = "Tabela Ibptax ",
         .modo = M::Modal,
         .tabelaDaMaquina = true},
        {.editor = "EditarRelacaoEntradaXML",
         .tabela = "tabelarelacaoxmlentrada",
         .sql = "select * from tabelarelacaoxmlentrada order by "
                "crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida",
         .titulo = "Relação para entrada de XML",
         .ligados = "EIA",
         .colunas = {{.nome = "crt", .legenda = "CRT Empresa", .largura = 8},
                     {.nome = "cfopxml", .legenda = "CFOP XML", .largura = 10},
                     {.nome = "sittribxml", .legenda = "SIT. TRIB. XML", .largura = 10},
                     {.nome = "cfopmovimento", .legenda = "CFOP USAR MOV.", .largura = 10},
                     {.nome = "sittribcadastro", .legenda = "SIT TRIB Cadastro", .largura = 10},
                     {.nome = "cfopcadastrosaida", .legenda = "CFOP Cadastro Saída", .largura = 10},
                     {.nome = "recno", .somenteLeitura = true}}},
        // The hand-kept registers of the tax files.
        TabelaFiscalSimples("EditarSped1", "sped1", "empresa,mesano", "Registro 1", "sped1", M::SemEspera),
        [] {
            // This register is ordered by its operation date dt_oper, where F120 and F130 go by
            // mesano. It has a memo like theirs but sets neither the page size nor maximizar,
            // which is why it does not go through RegistroBemImobilizado.
            DescricaoTabela d = TabelaFiscalSimples("EditarSpedF100", "spedf100", "empresa,dt_oper",
                                                    "Registro F100", "spedf100", ModoEditor::SemEspera);
            d.memo = "desc_doc_oper";
            d.tituloMemo = "Descrição detalhada";
            return d;
        }(),
        RegistroBemImobilizado("EditarSpedF120", "spedf120", "Registro F120"),
        RegistroBemImobilizado("EditarSpedF130", "spedf130", "Registro F130"),
        TabelaFiscalSimples("EditarSpedF600", "spedf600", "empresa,dt_ret", "Registro F600", "spedf600",
                            M::SemEspera),
        [] {
            // A plain register table except for maximizar, the one field the helper cannot set;
            // without that line it could be written as a direct call like F600 and F800.
            DescricaoTabela d = TabelaFiscalSimples("EditarSpedF700", "spedf700", "empresa,mesano",
                                                    "Registro F700", "spedf700", ModoEditor::SemEspera);
            d.maximizar = true;
            return d;
        }(),
        TabelaFiscalSimples("EditarSpedF800", "spedf800", "empresa,dt_even", "Registro F800", "spedf800",
                            M::SemEspera),
        // The 1200 and 1210 registers share one table too: each grid reads its own columns only, so
        // no amount of the sister register is shown or typed.
        [] {
            // The select names ten columns, and the grid below describes the same ten in the same
            // order: four common ones, the adjustment code and five amounts. A column added to one
            // has to be added to the other. The key recno is selected too, though the user cannot
            // type in it.
            DescricaoTabela d = RegistroSpedManual(
                "EditarSpedF1200", "sped1200_1210", "1200", "sped1200",
                "select recno,empresa,registro,data,COD_AJ_APUR , SLD_CRED, CRED_APR,cred_receb,CRED_UTIL, "
                "SLD_CRED_FIM from Sped1200_1210 where registro='1200'",
                "EIA");
            d.colunas = ColunasRegistroSped();
            // A code and not an amount, so it gets no number format and is pushed on its own ahead
            // of the amounts, where the select has it.
            d.colunas.push_back({.nome = "cod_aj_apur", .legenda = "COD_AJ_APUR", .largura = 12});
            ValoresRegistroSped(d.colunas,
                                {"sld_cred", "cred_apr", "cred_receb", "cred_util", "sld_cred_fim"});
            return d;
        }(),
        [] {
            // Reads the same table as 1200 with the other register code, under its own right
            // "sped1210". Seven columns are selected: the four common ones, two of text and one
            // amount. The code "1210" appears in the argument and in the where clause, and the two
            // must agree or new rows fall outside the grid.
            DescricaoTabela d = RegistroSpedManual(
                "EditarSpedF1210", "sped1200_1210", "1210", "sped1210",
                "select recno,empresa,registro,data,  TIPO_UTIL, NR_DOC, VL_CRED_UTIL from Sped1200_1210 "
                "where registro='1210'",
                "EIA");
            d.colunas = ColunasRegistroSped();
            d.colunas.push_back({.nome = "tipo_util", .legenda = "TIPO_UTIL", .largura = 12});
            d.colunas.push_back({.nome = "nr_doc", .legenda = "NR_DOC", .largura = 12});
            // A single amount still goes through the helper, so its width and decimals stay the
            // same as in the sister register.
            ValoresRegistroSped(d.colunas, {"vl_cred_util"});
            return d;
        }(),
        // The E520 and E530 registers share one table; each editor lists its own.
        [] {
            // The filter looks for the row's registro inside '|E520|'. A row written with the
            // default "E520" is found at position 2, so it is listed; "E530" gives 0 and is left
            // out. Printing is under the right as well, since the letters here are EIPA where 1200
            // and 1210 have EIA.
            DescricaoTabela d = RegistroSpedManual(
                "EditarSpedE520", "spede520_e530", "E520", "spedE520",
                "select recno,empresa,registro,data, VL_SD_ANT_IPI,VL_DEB_IPI,VL_CRED_IPI,VL_OD_IPI,"
                "VL_OC_IPI,VL_SC_IPI,VL_SD_IPI from spedE520_E530 where locate(registro,'|E520|')>0",
                "EIPA");
            d.colunas = ColunasRegistroSped();
            // The seven amounts follow the order of the select, from the previous balance column
            // vl_sd_ant_ipi to vl_sd_ipi, and together with the four common columns make the
            // eleven that the query returns.
            ValoresRegistroSped(d.colunas, {"vl_sd_ant_ipi", "vl_deb_ipi", "vl_cred_ipi", "vl_od_ipi",
                                            "vl_oc_ipi", "vl_sc_ipi", "vl_sd_ipi"});
            return d;
        }(),
        [] {
            // The filter works as for E520, with its own code: "E530" is found inside '|E530|' and
            // "E520" is not. This register mixes codes, texts and one amount, so its six columns
            // are pushed one at a time in the order of the select.
            DescricaoTabela d = RegistroSpedManual(
                "EditarSpedE530", "spede520_e530", "E530", "spedE530",
                "select recno,empresa,registro,data, IND_AJ,VL_AJ,COD_AJ,IND_DOC,NUM_DOC,DESCR_AJ from "
                "spedE520_E530 where locate(registro,'|E530|')>0",
                "EIPA");
            d.colunas = ColunasRegistroSped();
            // The caption shows the values to type, 0 or 1. It is only text: changing it changes
            // what the user reads and not what the column takes. IND_DOC below does the same with
            // 0, 1, 2 and 9.
            d.colunas.push_back({.nome = "ind_aj", .legenda = "IND_AJ(0,1)", .largura = 16});
            // Same width and format as ValoresRegistroSped gives its amounts; a change of format
            // there has to be repeated here to keep the registers alike.
            d.colunas.push_back({.nome = "vl_aj", .legenda = "VL_AJ", .largura = 12, .formato = "#,##0.00"});
            d.colunas.push_back({.nome = "cod_aj", .legenda = "COD_AJ", .largura = 12});
            d.colunas.push_back({.nome = "ind_doc", .legenda = "IND_DOC(0,1,2,9)", .largura = 16});
            d.colunas.push_back({.nome = "num_doc", .legenda = "NUM_DOC", .largura = 20});
            d.colunas.push_back({.nome = "descr_aj", .legenda = "DESCR_AJ", .largura = 20});
            return d;
        }(),
        [] {
            // No right is named, so the buttons are listed in ligados alone. The rows come by
            // emissao, oldest first.
            DescricaoTabela d{.editor = "EditarSint60A",
                              .tabela = "sint60a",
                              .sql = "select * from sint60a order by emissao",
                              .titulo = "Arquivo Sintegra Tipo 60 A",
                              .ligados = "EIAPF",
                              .modo = M::SemEspera};
            // Each pair ties a number to a column name. The numbers jump from 16 to 21 and from 23
            // to 31, so a new pair needs a number chosen for it and not simply the next place in
            // the list.
            d.complementares = {{0, "imp4"},
                                {1, "imp5"},
                                {2, "imp7"},
                                {3, "imp12"},
                                {4, "imp13"},
                                {5, "imp17"},
                                {6, "imp18"},
                                {7, "imp19"},
                                {8, "imp20"},
                                {9, "imp25"},
                                {10, "imp27"},
                                {11, "impsubs"},
                                {12, "ImpIsento"},
                                {13, "ImpNaoIncidente"},
                                {14, "ImpDesconto"},
                                {15, "ImpISS"},
                                {16, "ImpCancelamento"},
                                {21, "PrimeiroCupom"},
                                {22, "UltimoCupom"},
                                {23, "ContadorZ"},
                                {31, "ContadorReinicio"},
                                {32, "VendaBruta"},
                                {33, "TotalizadorGeral"}};
            d.maximizar = true;
            return d;
        }(),
        [] {
            // The four keys are written out in the order excluir, incluir, imprimir, alterar, the
            // one ChavesFinanceiro also returns. The detail keys below run incluir, excluir,
            // alterar, so the two lists cannot be filled in by copying one over the other.
            DescricaoTabela d{.editor = "EditarCcustoP",
                              .tabela = "ccustop",
                              .sql = "select * from ccustop order by descricao",
                              .titulo = "Centro de Resultado",
                              .protegidos = "EIPA",
                              .chaves = {"CprExcluirCPrincipal", "CprIncluirCPrincipal",
                                         "CprImprimirCPrincipal", "CprAlterarcPrincipal"},
                              .ligados = "F",
                              .chavesDetalhe = {"CprIncluirPriSec", "CprExcluirPriSec", "CprAlterarPriSec"}};
            d.paginaAoLado = true;
            d.tamanhoPagina = 35;
            d.maximizar = true;
            d.tiposListagem = {"Listagem Centro de Resultados", "Listagem Centro de Resultados(Analítica)"};
            // Counted from 0 like the detail's column below, so 2 means the third column. The
            // query is a select *, so the position depends on the column order of the table and
            // shifts if a column is put in ahead of it.
            d.colunaTitulo = 2;
            // The accounts of a centre come by account (secundario, the detail's first column).
            d.colunaTituloDetalhe = 0;
            return d;
        }(),
        [] {
            // Ordering by recno descending puts the highest record number, and so normally the
            // latest entry, at the top. The buttons are fixed, with no right named.
            DescricaoTabela d{.editor = "EditarBordero",
                              .tabela = "bordero",
                              .sql = "select * from bordero order by recno desc",
                              .titulo = "Borderô de Recebimentos Parcelados",
                              .ligados = "EIPAF",
                              .modo = M::SemEspera};
            d.fonteGrade = 7;
            return d;
        }(),
        DescricaoTabela{.editor = "EditarRateio",
                        .tabela = "rateio",
                        .sql = "select * from rateio order by recno",
                        .titulo = "Rateio de Plano de Contas",
                        .protegidos = "EIA",
                        // Deleting an apportionment takes its own right, not the one to see it.
                        .chaves = {"excluirrateio", "incluirrateio", {}, "alterarrateio"}},
    };
}

} // namespace

// The only function here visible to other source files. The caller receives its own vector, built
// again on each call, so a caller that needs it often does better to keep it than to ask again.
std::vector<DescricaoTabela> DescricoesFinancas()
{
    return MontarDescricoesFinancas();
}
