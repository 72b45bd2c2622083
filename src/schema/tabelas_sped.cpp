// SPED tables: the tax-ledger settings, the registers keyed in by hand and their code lookups.
#include "schema/tabelas_sped.h"
#include "schema/grupos_colunas.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/text/conversoes.h"
#include "schema/generico_db.h"
#include "schema/sementes.h"
#include "schema/table_registry.h"

#include <utility>

namespace {

// The default captions of the extra tax and import-cost fields, in the order they are filled.
const std::pair<const char*, const char*> LegendasSped[] = {
    {"Lb_Suframa", "Suframa"},
    {"Lb_cssl", "CSSL"},
    {"Lb_uea", "UEA"},
    {"lb_fmpes", "FMPES"},
    {"Lb_creditoestimulo", "Créd estímulo"},
    {"Lb_fti", "FTI"},
    {"Lb_siscomex", "Siscomex"},
    {"Lb_seguro", "Seguro"},
    {"Lb_li", "Li"},
    {"Lb_Armazenagem", "Armazenagem"},
    {"Lb_tfc", "TFC"},
    {"Lb_gru", "GRU"},
    {"Lb_juroscartacredito", "Jur carta créd"},
    {"lb_diferfreteinternacional", "Dif frete inter"},
    {"lb_fininp", "Fininp"},
    {"Lb_TransporteLocal", "Transporte Local"},
    {"Lb_DesembaracoAduaneiro", "Desembaraço"},
    {"Lb_Ext01", "Extra 1"},
    {"Lb_Ext02", "Extra 2"},
    {"Lb_Ext03", "Extra 3"},
    {"Lb_Ext04", "Extra 4"},
    {"Lb_Ext05", "Extra 5"},
    {"Lb_Ext06", "Extra 6"},
    {"Lb_Ext07", "Extra 7"},
    {"Lb_Ext08", "Extra 8"},
};

// Every null caption takes its default in one statement, as the updates of one column each would
// leave it: each of them writes its own column alone. False when the server refuses it (a column
// an older table could not take, say): the updates then go one by one, each refusal where it was.
bool LegendasNumComando()
{
    // This batch goes straight to the shared connection object, whereas the one-by-one updates in
    // CriaConfigSped go through ExecutaSql. Both must reach the same configsped table for the
    // fallback to make sense.
    Connection& rede = QvDbGlobal().Rede;
    // With a transaction open the function gives up before sending anything, so a refusal of the
    // joint statement cannot fall in the middle of pending work. The caller then takes the
    // one-by-one path.
    if (rede.inTransaction())
        return false;
    // The two lists grow in step: each of the 25 captions adds one assignment to valores and one
    // null test to nulas.
    QStringList valores, nulas;
    for (const auto& [nome, legenda] : LegendasSped) {
        // Column names are plain ASCII, so Latin-1 is enough here. The captions carry accents, as
        // in "Créd estímulo", and must be read as UTF-8. The casing differs from the declaration
        // (Lb_Ext01 against Lb_ext01), which SQL ignores in unquoted column names.
        const QString coluna = QString::fromLatin1(nome);
        // The coalesce protects the captions that are already set, because a row is picked as soon
        // as one of its captions is null. With Lb_cssl null and Lb_uea empty, the row gets "CSSL"
        // in the first and keeps the empty text in the second.
        valores << coluna + "=coalesce(" + coluna + "," + ColocarAspas(QString::fromUtf8(legenda)) + ")";
        nulas << coluna + " is null";
    }
    // Connecting stands inside the try as well, so an SqlError raised while opening the connection
    // also ends in false and not in an exception for the caller.
    try {
        rede.connect();
        // The statement names all 25 columns, so a single one the table lacks makes the server
        // refuse the whole of it. The "or" list leaves out rows without a null caption, so once
        // the defaults are in, a later run finds no row to change.
        rede.execute("update configsped set " + valores.join(',') + " where " + nulas.join(" or "));
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

// Creates the settings table, makes sure it has a row, then fills the null captions. The order
// matters: updates change only rows that exist, so on a new table the insert has to come before
// the captions.
void CriaConfigSped(Connection* conexao)
{
    // Each of the 25 names in LegendasSped needs its Lb_ column here, 30 characters wide; a
    // caption added to one list must be added to the other. Only the first ten, from Suframa to
    // ext04, have a Per_ column beside them, and its "10,4" means ten digits in all, four of them
    // decimals.
    DeclararColunas({
        {"Recno", "int"},
        {"suframa", "varchar", "12"},
        {ColunasContadorSped},
        {"Lb_Suframa", "varchar", "30"},
        {"Per_Suframa", "double", "10,4"},
        {"Lb_cssl", "varchar", "30"},
        {"Per_cssl", "double", "10,4"},
        {"Lb_uea", "varchar", "30"},
        {"Per_uea", "double", "10,4"},
        {"Lb_fmpes", "varchar", "30"},
        {"Per_fmpes", "double", "10,4"},
        {"Lb_fti", "varchar", "30"},
        {"Per_fti", "double", "10,4"},
        {"Lb_creditoestimulo", "varchar", "30"},
        {"Per_creditoestimulo", "double", "10,4"},
        {"Lb_ext01", "varchar", "30"},
        {"Per_ext01", "double", "10,4"},
        {"Lb_ext02", "varchar", "30"},
        {"Per_ext02", "double", "10,4"},
        {"Lb_ext03", "varchar", "30"},
        {"Per_ext03", "double", "10,4"},
        {"Lb_ext04", "varchar", "30"},
        {"Per_ext04", "double", "10,4"},
        {"Lb_siscomex", "varchar", "30"},
        {"Lb_seguro", "varchar", "30"},
        {"Lb_li", "varchar", "30"},
        {"Lb_armazenagem", "varchar", "30"},
        {"Lb_tfc", "varchar", "30"},
        {"Lb_gru", "varchar", "30"},
        {"Lb_juroscartacredito", "varchar", "30"},
        {"Lb_diferfreteinternacional", "varchar", "30"},
        {"Lb_fininp", "varchar", "30"},
        {"Lb_transportelocal", "varchar", "30"},
        {"Lb_desembaracoaduaneiro", "varchar", "30"},
        {"Lb_ext05", "varchar", "30"},
        {"Lb_ext06", "varchar", "30"},
        {"Lb_ext07", "varchar", "30"},
        {"Lb_ext08", "varchar", "30"},
    });
    // The call receives the database, the name and the connection but no columns; those come from
    // the DeclararColunas call just before it. Keep the two together in every routine, since
    // another declaration in between would change what this table is made of.
    CriaArquivoSql(TipoBancoRede, "configsped", conexao);
    // The row is added only to an empty table, so running the routine again neither duplicates it
    // nor touches saved settings. The insert names only the accountant's five columns and leaves
    // the captions to the steps below.
    if (TabelaVazia("configsped"))
        ExecutaSql(
            "insert into configsped (SpedContadorNome,SpedContadorCnpj,SpedContadorCpf,SpedContadorCrc,"
            "SpedContadorCidade)  VALUES ('','','','','')");
    // A caption the user emptied stays empty (the screens then hide the field); only a null one
    // gets its default.
    if (LegendasNumComando())
        return;
    // One statement per caption, so a column the server refuses costs that caption alone. The "is
    // null" test keeps emptied and customised captions as they are and lets the loop run again
    // without effect on filled ones.
    for (const auto& [coluna, legenda] : LegendasSped)
        ExecutaSql(QString("update configsped set ") + coluna + "=" +
                   ColocarAspas(QString::fromUtf8(legenda)) + " where " + coluna + " is null");
}

// Dates each operation by day in DT_OPER, where F120 and F130 use a MesAno text. The PIS and
// COFINS columns come from the group ColunasPisCofinsSped, shared with those two tables, so a
// change to the group alters all three.
void CriaSpedF100(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"DT_OPER", "date"},
        {"IND_OPER", "varchar", "1"},
        {"COD_ITEM", "varchar", "22"},
        {"COD_PART", "varchar", "60"},
        {"VL_OPER", "double", "14,2"},
        {ColunasPisCofinsSped},
        {"NAT_BC_CRED", "varchar", "2"},
        {"IND_ORIG_CRED", "varchar", "1"},
        {"COD_CTA", "varchar", "60"},
        {"COD_CCUS", "varchar", "60"},
        {"DESC_DOC_OPER", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "spedF100", conexao);
}

// Keeps one depreciation value per asset line and month. MesAno has seven characters, room for a
// two-digit month, a separator and a four-digit year. The codes are text so that leading zeros
// survive: "01" stays "01".
void CriaSpedF120(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"MesAno", "varchar", "7"},
        {"NAT_BC_CRED", "varchar", "2"},
        {"IDENT_BEM_IMOB", "varchar", "2"},
        {"IND_ORIG_CRED", "varchar", "1"},
        {"IND_UTIL_BEM_IMOB", "varchar", "1"},
        {"VL_OPER_DEP", "double", "14,2"},
        {"PARC_OPER_NAO_BC_CRED", "double", "14,2"},
        {ColunasPisCofinsSped},
        {"COD_CTA", "varchar", "60"},
        {"COD_CCUS", "varchar", "60"},
        {"DESC_BEM_IMOB", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "spedF120", conexao);
}

// Follows the layout of spedF120 with VL_OPER_AQUIS in place of VL_OPER_DEP, and adds the month of
// purchase, the credit base and the instalment indicator. A change to the columns the two have in
// common usually belongs in both routines.
void CriaSpedF130(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"MesAno", "varchar", "7"},
        {"NAT_BC_CRED", "varchar", "2"},
        {"IDENT_BEM_IMOB", "varchar", "2"},
        {"IND_ORIG_CRED", "varchar", "1"},
        {"IND_UTIL_BEM_IMOB", "varchar", "1"},
        {"MES_OPER_AQUIS", "varchar", "7"},
        {"VL_OPER_AQUIS", "double", "14,2"},
        {"PARC_OPER_NAO_BC_CRED", "double", "14,2"},
        {"VL_BC_CRED", "double", "14,2"},
        {"IND_NR_PARC", "varchar", "1"},
        {ColunasPisCofinsSped},
        {"COD_CTA", "varchar", "60"},
        {"COD_CCUS", "varchar", "60"},
        {"DESC_BEM_IMOB", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "spedF130", conexao);
}

// Holds the withheld total in VL_RET next to its PIS and COFINS parts; nothing in the table forces
// the parts to add up to it. The base VL_BC_RET keeps four decimals while the other amounts keep
// two.
void CriaSpedF600(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"IND_NAT_RET", "varchar", "2"},
        {"DT_RET", "date"},
        {"VL_BC_RET", "double", "14,4"},
        {"VL_RET", "double", "14,2"},
        {"COD_REC", "varchar", "4"},
        {"IND_NAT_REC", "varchar", "1"},
        {"CNPJ", "varchar", "20"},
        {"VL_RET_PIS", "double", "14,2"},
        {"VL_RET_COFINS", "double", "14,2"},
        {"IND_DEC", "varchar", "1"},
    });
    CriaArquivoSql(TipoBancoRede, "spedF600", conexao);
}

// Goes by month through MesAno and keeps the PIS and COFINS deductions apart, with the base they
// were taken on. INF_COMP is limited to 90 characters, unlike the longblob descriptions of F100,
// F120 and F130.
void CriaSpedF700(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"MesAno", "varchar", "7"},
        {"IND_ORI_DED", "varchar", "2"},
        {"IND_NAT_DED", "varchar", "1"},
        {"VL_DED_PIS", "double", "14,2"},
        {"VL_DED_COFINS", "double", "14,2"},
        {"VL_BC_OPER", "double", "14,2"},
        {"CNPJ", "varchar", "20"},
        {"INF_COMP", "varchar", "90"},
    });
    CriaArquivoSql(TipoBancoRede, "spedF700", conexao);
}

// Dates the event by day and names the period of the credit separately in PA_CONT_CRED.
// PER_CRED_CIS is "6,2", six digits with two decimals, so it goes up to 9999.99 and has ample room
// for a percentage.
void CriaSpedF800(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"IND_NAT_EVEN", "varchar", "2"},
        {"DT_EVEN", "date"},
        {"CNPJ_SUCED", "varchar", "20"},
        {"PA_CONT_CRED", "varchar", "7"},
        {"COD_CRED", "varchar", "3"},
        {"VL_CRED_PIS", "double", "14,2"},
        {"VL_CRED_COFINS", "double", "14,2"},
        {"PER_CRED_CIS", "double", "6,2"},
    });
    CriaArquivoSql(TipoBancoRede, "spedF800", conexao);
}

// Follows one credit from its origin through its uses to the closing balance SLD_CRED_FIM, which
// is a stored column and not one the server works out. PER_APU_CRED has six characters, enough for
// month and year without a separator, while MesAno has a seventh for one.
void CriaSped1(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"MesAno", "varchar", "7"},
        {"PER_APU_CRED", "varchar", "6"},
        {"ORIG_CRED", "varchar", "2"},
        {"CNPJ_SUC", "varchar", "20"},
        {"COD_CRED", "varchar", "3"},
        {"VL_CRED_APU", "double", "14,2"},
        {"VL_CRED_EXT_APU", "double", "14,2"},
        {"VL_TOT_CRED_APU", "double", "14,2"},
        {"VL_CRED_DESC_PA_ANT", "double", "14,2"},
        {"VL_CRED_PER_PA_ANT", "double", "14,2"},
        {"VL_CRED_DCOMP_PA_ANT", "double", "14,2"},
        {"SD_CRED_DISP_EFD", "double", "14,2"},
        {"VL_CRED_DESC_EFD", "double", "14,2"},
        {"VL_CRED_PER_EFD", "double", "14,2"},
        {"VL_CRED_DCOMP_EFD", "double", "14,2"},
        {"VL_CRED_TRANS", "double", "14,2"},
        {"VL_CRED_OUT", "double", "14,2"},
        {"SLD_CRED_FIM", "double", "14,2"},
    });
    CriaArquivoSql(TipoBancoRede, "sped1", conexao);
}

// Puts two groups of columns in one table: the IPI balances, from VL_SD_ANT_IPI to VL_SD_IPI, and
// the adjustments, from IND_AJ to DESCR_AJ. The registro column is what can tell the kinds of row
// apart, so queries should filter on it.
void CriaSpedE520_E530(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Data", "date"},
        {"registro", "varchar", "10"},
        {"Empresa", "varchar", "15"},
        {"VL_SD_ANT_IPI", "double", "14,2"},
        {"VL_DEB_IPI", "double", "14,2"},
        {"VL_CRED_IPI", "double", "14,2"},
        {"VL_OD_IPI", "double", "14,2"},
        {"VL_OC_IPI", "double", "14,2"},
        {"VL_SC_IPI", "double", "14,2"},
        {"VL_SD_IPI", "double", "14,2"},
        {"IND_AJ", "int"},
        {"VL_AJ", "double", "14,2"},
        {"COD_AJ", "varchar", "3"},
        {"IND_DOC", "int"},
        {"NUM_DOC", "varchar", "22"},
        {"DESCR_AJ", "varchar", "60"},
    });
    CriaArquivoSql(TipoBancoRede, "spedE520_E530", conexao);
    // Indexes come after the table because they need it to exist. Both begin with Empresa, so they
    // serve searches by company, or by company plus date or registro, but hardly a search by date
    // alone.
    CriarIndices(TipoBancoRede, "spedE520_E530", "EmpData", "Empresa,Data");
    CriarIndices(TipoBancoRede, "spedE520_E530", "EmpReg", "Empresa,registro");
}

// Uses the arrangement of spedE520_E530: balance columns and usage columns (TIPO_UTIL, NR_DOC,
// VL_CRED_UTIL) in the same table, with registro to separate the rows and the same pair of
// indexes.
void CriaSped1200_1210(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Data", "date"},
        {"registro", "varchar", "10"},
        {"Empresa", "varchar", "15"},
        {"COD_AJ_APUR", "varchar", "8"},
        {"SLD_CRED", "double", "14,2"},
        {"CRED_APR", "double", "14,2"},
        {"CRED_RECEB", "double", "14,2"},
        {"CRED_UTIL", "double", "14,2"},
        {"SLD_CRED_FIM", "double", "14,2"},
        {"TIPO_UTIL", "varchar", "4"},
        {"NR_DOC", "varchar", "40"},
        {"VL_CRED_UTIL", "double", "14,2"},
    });
    CriaArquivoSql(TipoBancoRede, "sped1200_1210", conexao);
    CriarIndices(TipoBancoRede, "sped1200_1210", "EmpData", "Empresa,Data");
    CriarIndices(TipoBancoRede, "sped1200_1210", "EmpReg", "Empresa,registro");
}

// Adds the state (uf) to the columns of ColunasObrigacaoRecolher, the group that registroe116 uses
// without it. A column added to the group therefore reaches both tables.
void CriaRegistroE250(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"uf", "varchar", "2"},
        {ColunasObrigacaoRecolher},
    });
    CriaArquivoSql(TipoBancoRede, "registroe250", conexao);
    // Empresa and dt_vcto are not declared in this routine; they must come from the shared group.
    // Renaming either of them there would leave this index, and the one on registroe116, naming a
    // column that does not exist.
    CriarIndices(TipoBancoRede, "registroe250", "EmpNum", "Empresa,dt_vcto");
}

void CriaRegistroE116(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {ColunasObrigacaoRecolher},
    });
    CriaArquivoSql(TipoBancoRede, "registroe116", conexao);
    CriarIndices(TipoBancoRede, "registroe116", "EmpNum", "Empresa,dt_vcto");
}

// Heads a stock correction with a company, a description and a reference date. The company is a
// number here (id_empresa), not the 15-character Empresa text of the other SPED tables, so the two
// cannot be compared directly.
void Criak280(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_empresa", "int"},
        {"descricao", "varchar", "15"},
        {"data_ref_est", "date"},
    });
    CriaArquivoSql(TipoBancoRede, "k280", conexao);
    CriarIndices(TipoBancoRede, "k280", "DataId", "id_empresa,data_ref_est");
}

// Holds the item lines of a k280 entry, tied to it by id_k280. No foreign key is declared here, so
// code that deletes a k280 entry has to delete its lines too. Increases and decreases go in
// separate columns, with four decimals.
void Criak280Detalhe(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_k280", "int"},
        {"id_estoque", "int"},
        {"qtde_cor_pos", "double", "14,4"},
        {"qtde_cor_neg", "double", "14,4"},
        {"ind_est", "int"},
        {"cod_part", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "k280detalhe", conexao);
    // Supports reading all the lines of one k280 entry, a search by id_k280.
    CriarIndices(TipoBancoRede, "k280detalhe", "idpesq", "id_k280");
}

// The parameter has no name because the body does not use it, but it has to stay: the list in
// RotinasTabelasSped holds routines that take a connection.
void CriaReceitaBruta(Connection*)
{
    DeclararColunas({
        {"Recno", "int"},
        {"rec_bru_ncum_trib_mi", "double", "14,2"},
        {"rec_bru_ncum_nt_mi", "double", "14,2"},
        {"rec_bru_ncum_exp", "double", "14,2"},
        {"rec_bru_cum", "double", "14,2"},
        {"rec_bru_total", "double", "14,2"},
    });
    // Always in the shared database, whatever connection the caller names.
    CriaArquivoSql(TipoBancoRede, "receitabruta");
}

// Codes are text because they form a hierarchy: "1" is the heading of "1.01" to "1.04". Five
// characters leave room for two digits, the dot and two more.
void CriaPisServico(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Codigo", "varchar", "5"},
        {"Descricao", "varchar", "100"},
    });
    CriaArquivoSql(TipoBancoRede, "pisservico", conexao);
    // The list is inserted only into an empty table, so edits and single deletions by the user
    // last. Deleting every row brings the whole list back on the next run. Each pair follows the
    // column order "codigo,descricao".
    if (TabelaVazia("pisservico"))
        InserirLinhas("pisservico", "codigo,descricao",
                      {{"1", "Serviços de informática e congêneres"},
                       {"1.01", "Análise e desenvolvimento de sistemas"},
                       {"1.02", "Programação"},
                       {"1.03", "Processamento de dados e congêneres"},
                       {"1.04", "Elaboração de programas de computadores, inclusive de jogos eletrônicos"},
                       {"3.03", "Cessão de direito de uso de marcas e de sinais de propaganda"},
                       {"4.04", "Instrumentação cirúrgica"},
                       {"4.12", "Odontologia"},
                       {"4.19", "Bancos de sangue, leite, pele, olhos, óvulos, sêmen e congêneres"},
                       {"40", "Serviços relativos a obras de arte sob encomenda"}});
}

// Works like CriaPisServico with a starting list of two codes. Codigo is 22 characters wide
// although these have nine digits, so longer codes can be added later.
void CriaPisAnp(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Codigo", "varchar", "22"},
        {"Descricao", "varchar", "100"},
    });
    CriaArquivoSql(TipoBancoRede, "pisanp", conexao);
    if (TabelaVazia("pisanp"))
        InserirLinhas("pisanp", "codigo,descricao",
                      {{"740101001", "Aditivos para Gasolina"}, {"740101002", "Aditivos para Óleo diesel"}});
}

// Two-character codes, the width of IND_NAT_RET in spedF600. As text they keep the leading zero
// and still sort in numeric order, with "99" for other withholdings at the end.
void CriaPisRetencao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Codigo", "varchar", "2"},
        {"Descricao", "varchar", "100"},
    });
    CriaArquivoSql(TipoBancoRede, "pisretencao", conexao);
    if (TabelaVazia("pisretencao"))
        InserirLinhas("pisretencao", "codigo,descricao",
                      {{"01", "Retenção por Órgãos, Autarquias e Fundações Federais"},
                       {"02", "Retenção por outras Entidades da Administração Pública Federal"},
                       {"03", "Retenção por Pessoas Jurídicas de Direito Privado"},
                       {"04", "Recolhimento por Sociedade Cooperativa"},
                       {"05", "Retenção por Fabricante de Máquinas e Veículos"},
                       {"99", "Outras Retenções"}});
}

// Supplies codes "01" to "18" with the width of NAT_BC_CRED in F100, F120 and F130. A new
// description has to fit in 100 characters.
void CriaPisCredito(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Codigo", "varchar", "2"},
        {"Descricao", "varchar", "100"},
    });
    CriaArquivoSql(TipoBancoRede, "piscredito", conexao);
    // A code added to this list later reaches only tables that are still empty; an installation
    // that already has rows would need its own insert.
    if (TabelaVazia("piscredito"))
        InserirLinhas(
            "piscredito", "codigo,descricao",
            {{"01", "Aquisição de bens para revenda"},
             {"02", "Aquisição de bens utilizados como insumo"},
             {"03", "Aquisição de serviços utilizados como insumo"},
             {"04", "Energia elétrica e térmica, inclusive sob a forma de vapor"},
             {"05", "Aluguéis de prédios"},
             {"06", "Aluguéis de máquinas e equipamentos"},
             {"07", "Armazenagem de mercadoria e frete na operação de venda"},
             {"08", "Contraprestações de arrendamento mercantil"},
             {"09", "Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado, depreciação"},
             {"10", "Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado"},
             {"11", "Amortização e Depreciação de edificações e benfeitorias em imóveis"},
             {"12", "Devolução de Vendas Sujeitas à Incidência Não-Cumulativa"},
             {"13", "Outras Operações com Direito a Crédito"},
             {"14", "Atividade de Transporte de Cargas – Subcontratação"},
             {"15", "Atividade Imobiliária – Custo Incorrido de Unidade Imobiliária"},
             {"16", "Atividade Imobiliária – Custo Orçado de unidade não concluída"},
             {"17", "Atividade de Prestação de Serviços de Limpeza"},
             {"18", "Estoque de abertura de bens"}});
}

// Keeps nothing but participant codes, indexed for lookup. The index is not declared unique here,
// so callers should not count on the table to refuse a repeated code.
void CriaParticipante(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"codigoparticipante", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "participante", conexao);
    CriarIndices(TipoBancoRede, "participante", "participante", "codigoparticipante");
}

} // namespace

// The values of register 1400 by municipality and item, under the name the caller gives; it
// starts empty on every call.
void CriaSpedTmp1400(Connection* conexao, const QString& tabela)
{
    // The drop runs on the local database, the same one CriaArquivoSql is given below; dropping
    // elsewhere would leave the old rows in place. "IF EXISTS" lets the first call pass. The name
    // enters the SQL as it stands, so it must be a plain table name.
    ExecutaSqlLocal("drop TABLE IF EXISTS " + tabela);
    DeclararColunas({
        {"Recno", "int"},
        {"codigocidade", "varchar", "10"},
        {"codigo", "varchar", "20"},
        {"valor", "double", "14,2"},
    });
    CriaArquivoSql(TipoBancoLocal, tabela, conexao);
    // Two separate indexes, because the values can be looked up by municipality or by item, each
    // without the other.
    CriarIndices(TipoBancoLocal, tabela, "codcid", "codigocidade");
    CriarIndices(TipoBancoLocal, tabela, "codprod", "codigo");
}

// Pairs each routine with its name in text. Most of the routines live in the unnamed namespace, so
// this list is the way other files reach them, and a new one has to be added here. CriaSpedTmp1400
// stays out because it also needs a table name.
std::span<const RotinaTabela> RotinasTabelasSped()
{
    // The array is static because the returned span only points at it; an ordinary local array
    // would be gone once the function returned.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaConfigSped", CriaConfigSped},
        {"CriaSpedF100", CriaSpedF100},
        {"CriaSpedF120", CriaSpedF120},
        {"CriaSpedF130", CriaSpedF130},
        {"CriaSpedF600", CriaSpedF600},
        {"CriaSpedF700", CriaSpedF700},
        {"CriaSpedF800", CriaSpedF800},
        {"CriaSped1", CriaSped1},
        {"CriaSpedE520_E530", CriaSpedE520_E530},
        {"CriaSped1200_1210", CriaSped1200_1210},
        {"CriaRegistroE250", CriaRegistroE250},
        {"CriaRegistroE116", CriaRegistroE116},
        {"Criak280", Criak280},
        {"Criak280Detalhe", Criak280Detalhe},
        {"CriaReceitaBruta", CriaReceitaBruta},
        {"CriaPisServico", CriaPisServico},
        {"CriaPisAnp", CriaPisAnp},
        {"CriaPisRetencao", CriaPisRetencao},
        {"CriaPisCredito", CriaPisCredito},
        {"CriaParticipante", CriaParticipante},
    };
    return rotinas;
}
