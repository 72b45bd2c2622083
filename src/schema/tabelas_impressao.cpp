// Print layout and system message tables: the layouts of pre-printed forms on this machine with
// their print work tables, the fiscal document being prepared, the print layouts of the modules,
// and the catalogue of fiscal validation problems with the problems found per company.
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/sementes.h"
#include "schema/table_registry.h"

#include <array>

namespace {

// Both the rows of PosicoesFatura and the structured binding in CriaLocConfigDp go by member
// position, not by name. Adding a member stops that binding from compiling until it is extended,
// and a new order of members has to be carried through to the rows.
struct Posicao
{
    // Start of three column names in configdp: "FTV" gives FTVLeft, FTVTop and FTVWidth. A prefix
    // without those three declared columns would make the whole seed insert fail, because all
    // positions go into a single statement.
    const char* prefixo;
    int left;
    int top;
    int width;
};

// Where each field of the invoice and duplicata form is printed on its pre-printed paper.
const Posicao PosicoesFatura[] = {
    {"FTV", 361, 171, 110}, {"FTN", 707, 45, 63},    {"DPV", 194, 171, 80},  {"DPN", 35, 171, 100},
    {"FTD", 665, 171, 80},  {"Cli", 129, 258, 490},  {"CPF", 84, 308, 150},  {"Emt", 496, 103, 56},
    {"End", 84, 274, 250},  {"Bai", 348, 274, 164},  {"CEP", 463, 291, 75},  {"Mun", 84, 291, 194},
    {"UF", 637, 291, 20},   {"Fone", 624, 274, 125}, {"Ins", 531, 308, 169}, {"Ext", 140, 373, 560},
};

// The same for the four coupons of a payment booklet page: left, top and width per coupon.
const std::pair<const char*, std::array<std::array<int, 3>, 4>> PosicoesCarne[] = {
    {"cli", {{{14, 38, 339}, {380, 38, 339}, {202, 204, 339}, {382, 204, 339}}}},
    {"End", {{{14, 62, 339}, {380, 62, 339}, {14, 226, 339}, {380, 228, 339}}}},
    {"Emi", {{{14, 90, 177}, {380, 90, 177}, {14, 254, 177}, {380, 254, 177}}}},
    {"Ven", {{{220, 88, 133}, {586, 90, 133}, {220, 252, 133}, {586, 252, 133}}}},
    {"Doc", {{{14, 120, 177}, {380, 120, 177}, {14, 284, 177}, {380, 284, 177}}}},
    {"Tot", {{{14, 148, 177}, {380, 148, 177}, {14, 312, 177}, {380, 312, 177}}}},
    {"Val", {{{220, 152, 133}, {586, 152, 133}, {220, 316, 133}, {586, 316, 133}}}},
};

// A problem has no number field; its number is its place in ProblemasFiscais, counted by
// SemearSysMsg. Inserting or moving an entry therefore renumbers all that follow it, so new
// problems belong at the end.
struct ProblemaFiscal
{
    // Goes into a varchar(100) column, so a new summary has to stay within 100 characters; the two
    // longer texts go into blob columns.
    const char* resumo;
    const char* explicacao;
    const char* solucao;
};

// The fiscal validation problems, numbered from 1 in this order.
const ProblemaFiscal ProblemasFiscais[] = {
    {"Código tributário vazio no cadastro estoque",
     "Código tributário vazio no cadastro estoque. Este código refere-se ao código que identifica a situação "
     "tributária de cada item e usado também para direcionar o indice do ítem na impressora fiscal, na "
     "emissão de documentos fiscais e para a geração do Sintegra e SPEDs",
     "Deve ir no menu principal, Estoque e depois estoque e localizar o item desejado usando o filtro. E na "
     "aba 2 - Fiscal ir no campo Cód Tributário e preencher com o código respectivo ao item, em caso de "
     "dúvida o contador deve ser consultado!"},
    {"Código tributário sem código impressora fiscal",
     "Código tributário sem código impressora fiscal, refere-se ao indice de um tributo equivalente ao "
     "movimento dentro do sistema.\r\nEm posse de uma leitura X ou Z localize o grupo referente ao item "
     "exemplo ICMS, e veja as aliquotas cadastradas ex: 7, 18 e etc.\r\nPara itens não tribuados os indices "
     "são: FF, II e NN",
     "Vá no menu principal , estoque e acesse o Tributo, localize o código que estiver sem o indice que "
     "representa o tributo na impressora fiscal no campo (Código Fiscal) e preencha.\r\nO sistema quando a "
     "impressora estiver configurada na máquina disponibiliza os indices disponiveis na impressora de forma "
     "o usuário poder escolher em um combo ou preencha, não esquecendo de salvar após a alteração!"},
    {"Código NCM vazio no cadastro estoque",
     "NCM significa (Nomenclatura Comum do Mercosul) e trata-se de um código de oito dígitos estabelecido "
     "pelo Governo Brasileiro para identificar a natureza das mercadorias e promover o desenvolvimento do "
     "comércio internacional, \r\nalém de facilitar a coleta e análise das estatísticas do comércio "
     "exterior.\r\neste código é imprescindível para a geração de documentos fiscais de forma eletrônica ou "
     "manual tanto paraa sua identificação quanto para o cálculo aproximado do tributo",
     "Deve ir no menu principal, Estoque e depois estoque e localizar o item desejado usando o filtro. E na "
     "aba 2 - Fiscal ir no campo NCM e preencher com o código respectivo ao item, em caso de dúvida o "
     "contador deve ser consultado!"},
    {"Código Tributário Pis vazio no cadastro estoque",
     "Os contribuintes das contribuições para o PIS/Pasep e para a Cofins obrigados à Escrituração Fiscal "
     "Digital (EFD), comumente chamada de Sped-Fiscal, e à emissão de Nota Fiscal Eletrônica (NF-e), deverão "
     "informar nos campos próprios dos respectivos arquivos XML, \r\no Código de Situação Tributária (CST) "
     "dessas contribuições nas operações que realizarem.",
     "Deve ir no menu principal, Estoque e depois estoque e localizar o item desejado usando o filtro. E na "
     "aba 2 - Fiscal ir no campo PIS e preencher com o código respectivo ao item, em caso de dúvida o "
     "contador deve ser consultado!"},
    {"Código Tributário Cofins vazio no cadastro estoque",
     "Os contribuintes das contribuições para o PIS/Pasep e para a Cofins obrigados à Escrituração Fiscal "
     "Digital (EFD), comumente chamada de Sped-Fiscal, e à emissão de Nota Fiscal Eletrônica (NF-e), deverão "
     "informar nos campos próprios dos respectivos arquivos XML, \r\no Código de Situação Tributária (CST) "
     "dessas contribuições nas operações que realizarem.",
     "Deve ir no menu principal, Estoque e depois estoque e localizar o item desejado usando o filtro. E na "
     "aba 2 - Fiscal ir no campo Cofins e preencher com o código respectivo ao item, em caso de dúvida o "
     "contador deve ser consultado!"},
    {"CFOP vazio no movimento com nota",
     "O CFOP(Natureza) será interpretado de acordo com as Notas Explicativas, e visam aglutinar em grupos "
     "homogêneos nos documentos e livros fiscais, nas guias de informação e em todas as análises de dados, "
     "as operações e prestações realizadas pelos contribuintes do imposto.",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo Natureza faça a alteração ou preenchimento do mesmo, se necessário faça o mesmo nos itens."},
    {"CFOP invertida no movimento com nota",
     "O CFOP(Natureza) será interpretado de acordo com as Notas Explicativas, e visam aglutinar em grupos "
     "homogêneos nos documentos e livros fiscais, nas guias de informação e em todas as análises de dados, "
     "as operações e prestações realizadas pelos contribuintes do imposto.",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo Natureza faça a alteração ou preenchimento do mesmo, se necessário faça o mesmo nos itens."},
    {"Modelo de documento errado",
     "Refere-se a identificação do documento fiscal emitido um exemplo: NFCe = 65, NFe=55, Cupom Fiscal=2D",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo modelo faça a alteração ou preenchimento do mesmo."},
    {"Movimento sem tipo do tributo",
     "Referente a identificação do movimento quanto a seu tributo: tributado, não tributado, substituição e "
     "etc.",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e o seu "
     "item no campo tipo Tributo faça a alteração ou preenchimento do mesmo."},
    {"CFOP não existe na tabela de natureza",
     "O CFOP(Natureza) será interpretado de acordo com as Notas Explicativas, e visam aglutinar em grupos "
     "homogêneos nos documentos e livros fiscais, nas guias de informação e em todas as análises de dados, "
     "as operações e prestações realizadas pelos contribuintes do imposto.",
     "Vá no menu principal , estoque e acesse Natureza e clique em incluir o código para a natureza não "
     "existente"},
    {"CFOP sem sem conta contábil",
     "O CFOP(Natureza) será interpretado de acordo com as Notas Explicativas, e visam aglutinar em grupos "
     "homogêneos nos documentos e livros fiscais, nas guias de informação e em todas as análises de dados, "
     "as operações e prestações realizadas pelos contribuintes do imposto.",
     "Vá no menu principal , estoque e acesse Natureza e localize o código indicado e preencha a conta "
     "contábil"},
    {"Modelo de documento em branco",
     "Refere-se a identificação do documento fiscal emitido um exemplo: NFCe = 65, NFe=55, Cupom Fiscal=2D",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo modelo faça a alteração ou preenchimento do mesmo."},
    {"Série da nota em branco",
     "A numeração utilizada pela NF-e será distinta e independente da numeração utilizada pela nota fiscal "
     "em papel. Ressalte-se que a NF-e é uma nova espécie de documento fiscal: o modelo da NF-e é (55) e os "
     "modelos das Notas Fiscais em papel correspondentes são (1, 1A ou 4).\r\nIndependentemente do tipo de "
     "operação, a numeração da NF-e será sequencial de 1 a 999.999.999, por estabelecimento e por série, "
     "devendo ser reiniciada quando atingido este limite. \r\nO contribuinte poderá adotar séries distintas "
     "para a emissão da NF-e, mediante lavratura de termo no livro Registro de Utilização de Documentos "
     "Fiscais e Termos de Ocorrência - RUDFTO (modelo 6).",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo Série e faça a alteração ou preenchimento do mesmo."},
    {"Movimento de impressora fiscal sem Redução Z",
     "Refere-se ao resumo diário feito com a impressora fiscal.\r\nCada impressora deverá ter um registro "
     "para cada data de movimento, ou seja, realizou movimento na impressora em uma determinada data deve "
     "ter um(1) regsitro para totalizar seu movimento !\r\nSerá utilizado para Sped e Sintegra. ",
     "Vá na tela principal do sistema acesse o menu Estoque, Sintegra 60 e inclua o registro para a data de "
     "movimento da impressora faltante!"},
    {"Movimento com código que tributário requer valor de alíquota de icms",
     "Exite regras para utilização de códigos tributários um exemplo é 000 que requer alíquota de ICMS, "
     "neste caso quando não preenchido o icms o mesmo irá ser criticado. ",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e o seu "
     "item no campo tipo Tributo ou icms e faça a alteração ou preenchimento do mesmo. \r\nIsso é regra da "
     "sefaz verifique com seu contador o código tributário para ou aliquota adequada"},
    {"Forma de pagamento cadastrada sem o código de referência da impressora fiscal",
     "Este código é uma referência a descrição da forma de pagamento na impressora fiscal!",
     "Vá na tela principal do sistema, Tabelas e Forma pagamento em seguida localize o a forma de pagamento "
     "indicada e preencha o seu código de indice na impressora fiscal. "},
};

// Writes one sysmsg row per entry of ProblemasFiscais. It does not look for existing rows, so
// calling it on a filled table would add the problems a second time; CriaSysMsg calls it only
// after finding the table empty.
void SemearSysMsg()
{
    // The seven columns named here must stay in the order in which the loop builds its values:
    // Recno, country, error number, type, then the three texts. The last argument selects the row
    // by row handling for a batch that fails.
    InsercaoEmLotes insercao("insert into sysmsg (Recno,Id_pais,id_erro,id_tipoErro,descricaoresumidaerro,"
                             "descricaodetalhadaerro,descricaodetalhadasolucao) VALUES ",
                             InsercaoEmLotes::SeFalhar::LinhaALinha);
    int numero = 0;
    for (const ProblemaFiscal& p : ProblemasFiscais) {
        // Incremented before use, so the first problem gets 1 and not 0. The third entry, the
        // empty NCM code, becomes number 3.
        const QString n = QString::number(++numero);
        // The same number serves as Recno and as id_erro, while country and type are 1 for each
        // problem. The third entry thus starts "(3,1,3,1,". The texts contain commas and line
        // breaks, so they have to go through ListaAspas, and fromUtf8 keeps their accents intact
        // whatever the system's code page.
        insercao.adicionar("(" + n + ",1," + n + ",1," +
                           ListaAspas({QString::fromUtf8(p.resumo), QString::fromUtf8(p.explicacao),
                                       QString::fromUtf8(p.solucao)}) +
                           ")");
    }
    // Has to follow the loop: adicionar only takes in single rows, and this call finishes the
    // insert, including a last batch that is not full.
    insercao.gravar();
}

// Creates the local configdp table, where one row holds the paper size and all field positions,
// and fills that row from PosicoesFatura when there is none. Later runs leave an existing row
// alone, so positions changed in the table are not reset to the defaults.
void CriaLocConfigDp(Connection* conexao)
{
    // The list is not handed to CriaArquivoSql, which gets just a database, a name and the
    // connection. The declaration must therefore come directly before the creation, with no other
    // table declared in between; the other routines here follow the same order. Each of the 16
    // prefixes in PosicoesFatura needs its Left, Top and Width column here.
    DeclararColunas({
        {"Recno", "int"},        {"PapelAlt", "double", "10,4"},
        {"PapelLargura", "int"}, {"Atualizado", "datetime"},
        {"FTVLeft", "int"},      {"FTVTop", "int"},
        {"FTVWidth", "int"},     {"FTNLeft", "int"},
        {"FTNTop", "int"},       {"FTNWidth", "int"},
        {"DPVLeft", "int"},      {"DPVTop", "int"},
        {"DPVWidth", "int"},     {"DPNLeft", "int"},
        {"DPNTop", "int"},       {"DPNWidth", "int"},
        {"FTDLeft", "int"},      {"FTDTop", "int"},
        {"FTDWidth", "int"},     {"CliLeft", "int"},
        {"CliTop", "int"},       {"CliWidth", "int"},
        {"CPFLeft", "int"},      {"CPFTop", "int"},
        {"CPFWidth", "int"},     {"EmtLeft", "int"},
        {"EmtTop", "int"},       {"EmtWidth", "int"},
        {"EndLeft", "int"},      {"EndTop", "int"},
        {"EndWidth", "int"},     {"BaiLeft", "int"},
        {"BaiTop", "int"},       {"BaiWidth", "int"},
        {"CEPLeft", "int"},      {"CEPTop", "int"},
        {"CEPWidth", "int"},     {"MunLeft", "int"},
        {"MunTop", "int"},       {"MunWidth", "int"},
        {"UFLeft", "int"},       {"UFTop", "int"},
        {"UFWidth", "int"},      {"FoneLeft", "int"},
        {"FoneTop", "int"},      {"FoneWidth", "int"},
        {"InsLeft", "int"},      {"InsTop", "int"},
        {"InsWidth", "int"},     {"ExtLeft", "int"},
        {"ExtTop", "int"},       {"ExtWidth", "int"},
    });
    CriaArquivoSql(TipoBancoLocal, "configdp", conexao);
    // Must come after the creation, since it queries the table.
    if (TabelaSemRegistros("configdp", TipoBancoLocal, "PapelAlt")) {
        // Names and values are collected in two parallel lists, and the insert pairs them purely
        // by position. Whatever is appended to one must be appended to the other in the same
        // order. Recno and Atualizado are not named, so they take their column defaults.
        QStringList colunas{"PapelAlt", "PapelLargura"};
        QStringList valores{"153", "213"};
        // Adds three columns per field: 16 fields give 48, and with the two paper sizes the row
        // gets 50 values. The entry {"UF", 637, 291, 20} becomes UFLeft = 637, UFTop = 291 and
        // UFWidth = 20.
        for (const auto& [prefixo, left, top, width] : PosicoesFatura) {
            colunas << QString(prefixo) + "Left" << QString(prefixo) + "Top" << QString(prefixo) + "Width";
            valores << QString::number(left) << QString::number(top) << QString::number(width);
        }
        // The values are joined without quotes, which works because each one is a plain number. A
        // text or date added to this list would need quoting, as in CriaLocConfigCarne.
        ExecutaSqlLocal("insert into configdp (" + colunas.join(",") + ") VALUES (" + valores.join(",") +
                        ")");
    }
}

// Prepares this machine's own work table for printing duplicatas. Unlike the configuration tables
// it must not carry rows over from an earlier run, so it is dropped and built again unless it is
// already empty and matches the declaration.
void CriaMaqImpDup(Connection* conexao)
{
    // The machine code is part of the name, so machines with different codes never share rows:
    // code 07 would give impdup07. Code that reads or fills the table has to build the name in the
    // same way.
    const QString tabela = "impdup" + CodigoMaquina;
    // Acts on the bare name without the machine code; the table with the code is handled
    // separately below.
    ApagarTabelaLocal("impdup");
    // Has to stand before the TabelaComoNova test as well as before the creation, because that
    // test compares the existing table with the declared columns and is not given them as an
    // argument.
    DeclararColunas({
        {"Recno", "int"},
        {"NumeroNota", "varchar", "8"},
        {"Cliente", "varchar", "60"},
        {"CPFCGC", "varchar", "20"},
        {"Emissao", "date"},
        {"Endereco", "varchar", "60"},
        {"Bairro", "varchar", "30"},
        {"CEP", "varchar", "12"},
        {"Municipio", "varchar", "30"},
        {"FoneFax", "varchar", "40"},
        {"UF", "varchar", "2"},
        {"InscricaoEstadual", "varchar", "20"},
        {"Extenso", "varchar", "200"},
        {"ValorFatura", "double", "16,4"},
        {"Fatura", "varchar", "18"},
        {"ValorDuplicata", "double", "16,4"},
        {"Duplicata", "varchar", "18"},
        {"VencimentoFatura", "date"},
    });
    // Each run leaves it empty and as declared; one that already stands so is kept.
    if (!TabelaComoNova(TipoBancoLocal, tabela))
        ExecutaSqlLocal("drop table if exists " + tabela);
    // Runs on both paths: after a drop it builds the table again, and when the table was kept it
    // meets one that already matches the declaration.
    CriaArquivoSql(TipoBancoLocal, tabela, conexao);
}

// Creates the local configcarne table, whose single row holds the positions for all four coupons
// of a page, and seeds it from PosicoesCarne only when the table is empty. Positions already
// stored therefore survive later runs.
void CriaLocConfigCarne(Connection* conexao)
{
    // Seven fields times four coupons times three measures give 84 position columns, plus Recno,
    // the two paper sizes and Atualizado. The names must match what the seed loop composes: field
    // prefix, coupon number from 1 to 4, then Left, Top or Width. A new field needs twelve columns
    // here and one entry in PosicoesCarne.
    DeclararColunas({
        {"Recno", "int"},        {"PapelAlt", "double", "10,4"},
        {"PapelLargura", "int"}, {"Atualizado", "datetime"},
        {"cli1Left", "int"},     {"cli1Top", "int"},
        {"cli1Width", "int"},    {"cli2Left", "int"},
        {"cli2Top", "int"},      {"cli2Width", "int"},
        {"cli3Left", "int"},     {"cli3Top", "int"},
        {"cli3Width", "int"},    {"cli4Left", "int"},
        {"cli4Top", "int"},      {"cli4Width", "int"},
        {"End1Left", "int"},     {"End1Top", "int"},
        {"End1Width", "int"},    {"End2Left", "int"},
        {"End2Top", "int"},      {"End2Width", "int"},
        {"End3Left", "int"},     {"End3Top", "int"},
        {"End3Width", "int"},    {"End4Left", "int"},
        {"End4Top", "int"},      {"End4Width", "int"},
        {"Emi1Left", "int"},     {"Emi1Top", "int"},
        {"Emi1Width", "int"},    {"Emi2Left", "int"},
        {"Emi2Top", "int"},      {"Emi2Width", "int"},
        {"Emi3Left", "int"},     {"Emi3Top", "int"},
        {"Emi3Width", "int"},    {"Emi4Left", "int"},
        {"Emi4Top", "int"},      {"Emi4Width", "int"},
        {"Ven1Left", "int"},     {"Ven1Top", "int"},
        {"Ven1Width", "int"},    {"Ven2Left", "int"},
        {"Ven2Top", "int"},      {"Ven2Width", "int"},
        {"Ven3Left", "int"},     {"Ven3Top", "int"},
        {"Ven3Width", "int"},    {"Ven4Left", "int"},
        {"Ven4Top", "int"},      {"Ven4Width", "int"},
        {"Doc1Left", "int"},     {"Doc1Top", "int"},
        {"Doc1Width", "int"},    {"Doc2Left", "int"},
        {"Doc2Top", "int"},      {"Doc2Width", "int"},
        {"Doc3Left", "int"},     {"Doc3Top", "int"},
        {"Doc3Width", "int"},    {"Doc4Left", "int"},
        {"Doc4Top", "int"},      {"Doc4Width", "int"},
        {"Tot1Left", "int"},     {"Tot1Top", "int"},
        {"Tot1Width", "int"},    {"Tot2Left", "int"},
        {"Tot2Top", "int"},      {"Tot2Width", "int"},
        {"Tot3Left", "int"},     {"Tot3Top", "int"},
        {"Tot3Width", "int"},    {"Tot4Left", "int"},
        {"Tot4Top", "int"},      {"Tot4Width", "int"},
        {"Val1Left", "int"},     {"Val1Top", "int"},
        {"Val1Width", "int"},    {"Val2Left", "int"},
        {"Val2Top", "int"},      {"Val2Width", "int"},
        {"Val3Left", "int"},     {"Val3Top", "int"},
        {"Val3Width", "int"},    {"Val4Left", "int"},
        {"Val4Top", "int"},      {"Val4Width", "int"},
    });
    CriaArquivoSql(TipoBancoLocal, "configcarne", conexao);
    // Without this test each run would add another row of default positions beside the one in use.
    if (TabelaSemRegistros("configcarne", TipoBancoLocal)) {
        // These three come first in both lists, and the loop then appends in step to each. Unlike
        // the configdp seed, this one also sets Atualizado.
        QStringList colunas{"PapelAlt", "PapelLargura", "Atualizado"};
        // Only the date is written, in the year-month-day order SQL expects, so the datetime
        // column gets midnight of the current day.
        QStringList valores{"450", "213", DataHoje().toString("yyyy-MM-dd")};
        // Walks field by field and, within each, coupon by coupon, which adds 7 x 4 x 3 = 84
        // values to the three already there. The limit of 4 repeats the array size in the type of
        // PosicoesCarne; another number of coupons means changing both, and the declared columns
        // too.
        for (const auto& [grupo, cupons] : PosicoesCarne)
            for (int cupom = 0; cupom < 4; ++cupom) {
                // The array index starts at 0 but the column names count from 1, hence the added
                // one. For "Ven" and index 1 the prefix is Ven2, giving Ven2Left = 586, Ven2Top =
                // 90 and Ven2Width = 133.
                const QString prefixo = grupo + QString::number(cupom + 1);
                colunas << prefixo + "Left" << prefixo + "Top" << prefixo + "Width";
                // The inner array is stored as left, top, width, the same order in which the names
                // were just appended. Changing either order alone would put measures into the
                // wrong columns without any error.
                for (const int valor : cupons[cupom])
                    valores << QString::number(valor);
            }
        // All values are quoted here because the list contains a date. Left bare, 2024-05-01 would
        // be read as a subtraction and yield 2018. The quoted numbers are converted back by the
        // database when they are stored in numeric columns.
        ExecutaSqlLocal("insert into configcarne (" + colunas.join(",") + ")   VALUES (" +
                        ListaAspas(valores) + ")");
    }
}

// Creates the local work table for booklet pages. One row is a whole page: the same seven fields
// repeated for coupons 1 to 4. The routine itself neither empties nor seeds the table, and the
// name carries no machine code, in contrast to CriaMaqImpDup and CriaLocMaqDadosNF.
void CriaLocImpCarne(Connection* conexao)
{
    // The field stems and coupon numbers are those of configcarne, so ven2 here belongs to the
    // position columns Ven2Left, Ven2Top and Ven2Width there. A field added to one table needs its
    // counterpart in the other.
    DeclararColunas({
        {"recno", "int"},           {"Cli1", "varchar", "60"},  {"end1", "varchar", "100"},
        {"emi1", "date"},           {"ven1", "date"},           {"doc1", "varchar", "40"},
        {"tot1", "double", "16,4"}, {"val1", "double", "16,4"}, {"Cli2", "varchar", "60"},
        {"end2", "varchar", "100"}, {"emi2", "date"},           {"ven2", "date"},
        {"doc2", "varchar", "40"},  {"tot2", "double", "16,4"}, {"val2", "double", "16,4"},
        {"Cli3", "varchar", "60"},  {"end3", "varchar", "100"}, {"emi3", "date"},
        {"ven3", "date"},           {"doc3", "varchar", "40"},  {"tot3", "double", "16,4"},
        {"val3", "double", "16,4"}, {"Cli4", "varchar", "60"},  {"end4", "varchar", "100"},
        {"emi4", "date"},           {"ven4", "date"},           {"doc4", "varchar", "40"},
        {"tot4", "double", "16,4"}, {"val4", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoLocal, "impcarne", conexao);
}

// Rebuilds this machine's table for the fiscal document in preparation and makes sure it holds a
// row. The insert names no columns and no values, so the row consists entirely of column defaults;
// a column added here must therefore be able to do without an explicit value.
void CriaLocMaqDadosNF(Connection* conexao)
{
    // The suffix gives each machine code its own document in preparation, as with impdup.
    const QString tabela = "dadosnf" + CodigoMaquina;
    // Called at the start, before the columns are declared, so that the document left from an
    // earlier run does not reappear as the row to edit.
    ApagarTabelaLocal(tabela);
    // Quantity and weights of the transported goods are text columns, unlike the tax bases, values
    // and percentages, which are numbers with four decimals. Calculating with them requires a
    // conversion first.
    DeclararColunas({
        {"Recno", "int"},
        {"Natureza", "varchar", "40"},
        {"NumeroNotaFiscal", "int"},
        {"Entrada", "char", "1"},
        {"Saida", "char", "1"},
        {"CFOP", "varchar", "5"},
        {"Emissao", "date"},
        {"DataES", "date"},
        {"HoraES", "varchar", "5"},
        {"BaseIcms", "double", "16,4"},
        {"ValorIcms", "double", "16,4"},
        {"BaseIcmsSubs", "double", "16,4"},
        {"ValorIcmsSubs", "double", "16,4"},
        {"ValorProdutos", "double", "16,4"},
        {"ValorFrete", "double", "16,4"},
        {"ValorSeguro", "double", "16,4"},
        {"OutrasDespesas", "double", "16,4"},
        {"ValorIPI", "double", "16,4"},
        {"ValorTotal", "double", "16,4"},
        {"ValorINSS", "double", "16,4"},
        {"ValorPIS", "double", "16,4"},
        {"ValorCOFINS", "double", "16,4"},
        {"ValorCSLL", "double", "16,4"},
        {"ValorIrrf", "double", "16,4"},
        {"PerINSS", "double", "16,4"},
        {"PerPIS", "double", "16,4"},
        {"PerCOFINS", "double", "16,4"},
        {"PerCSLL", "double", "16,4"},
        {"PerIrrf", "double", "16,4"},
        {"TransNome", "varchar", "50"},
        {"Frete", "varchar", "1"},
        {"Placa", "varchar", "15"},
        {"UF1", "varchar", "2"},
        {"TransCGC", "varchar", "20"},
        {"TransEnd", "varchar", "50"},
        {"TransMun", "varchar", "30"},
        {"TransInsc", "varchar", "20"},
        {"UF2", "varchar", "2"},
        {"TransQtde", "varchar", "10"},
        {"TransEspecie", "varchar", "20"},
        {"TransMarca", "varchar", "20"},
        {"TransNumero", "varchar", "20"},
        {"TransPesoBruto", "varchar", "20"},
        {"TransPesoLiquido", "varchar", "20"},
        {"Obs1", "varchar", "100"},
        {"Obs2", "varchar", "50"},
        {"Obs3", "varchar", "50"},
        {"Obs4", "varchar", "50"},
        {"Obs5", "varchar", "50"},
        {"Obs6", "varchar", "50"},
        {"Obs1Cab", "varchar", "150"},
        {"Obs2Cab", "varchar", "150"},
        {"Obs3Cab", "varchar", "150"},
        {"Obs4Cab", "varchar", "150"},
        {"Obs5Cab", "varchar", "150"},
        {"Obs6Cab", "varchar", "150"},
    });
    // Must precede the row check below, which needs the table to exist.
    CriaArquivoSql(TipoBancoLocal, tabela, conexao);
    // The screens edit the one row this table holds.
    if (TabelaSemRegistros(tabela, TipoBancoLocal))
        ExecutaSqlLocal("insert into " + tabela + " () VALUES ()");
}

// Creates the layout table in the network database rather than the local one, so it is not tied to
// one machine. It gets no starting rows and no index here; an empty table is a normal state after
// this routine.
void CriaImpressaoTipo(Connection* conexao)
{
    // The layout column is a longblob, whereas the message tables make do with blob. In MySQL a
    // blob ends at 65,535 bytes, so narrowing this column could cut off or refuse larger layouts.
    DeclararColunas({
        {"Recno", "int"},
        {"Modulo", "varchar", "30"},
        {"versao", "varchar", "5"},
        {"versaocompleta", "varchar", "15"},
        {"NomeResumido", "varchar", "15"},
        {"SintaxeSql", "varchar", "50"},
        {"tituloformulario", "varchar", "50"},
        {"nomeformulario", "varchar", "50"},
        {"ativo", "varchar", "1"},
        {"descricao", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "impressaotipo", conexao);
}

// Creates the list of message severities in the network database and fills in its four levels, 1
// Crítico to 4 Dica, only if the table is empty. Levels that were edited or added later are thus
// left alone, and a level added to this code reaches only tables that are still empty.
void CriaSysTip(Connection* conexao)
{
    // The seed rows set just the number and the description, so explicativo keeps its default. A
    // description may have at most 15 characters.
    DeclararColunas({
        {"Recno", "int"},
        {"Id_SysTip", "int"},
        {"Descricao", "varchar", "15"},
        {"explicativo", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "systip", conexao);
    // Indexes the severity number, which is a column separate from Recno.
    CriarIndices(TipoBancoRede, "systip", "Id_SysTip", "Id_SysTip");
    if (TabelaVazia("systip"))
        InserirLinhas("systip", "Id_SysTip,descricao",
                      {{"1", "Crítico"}, {"2", "Importante"}, {"3", "Aviso"}, {"4", "Dica"}});
}

// Creates the catalogue of fiscal problems in the network database and has SemearSysMsg fill it
// when it is empty. Since a filled table is never touched, texts changed or problems added in
// ProblemasFiscais do not reach databases that already have the catalogue.
void CriaSysMsg(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Id_pais", "int"},
        {"id_erro", "int"},
        {"id_tipoErro", "int"},
        {"descricaoresumidaerro", "varchar", "100"},
        {"descricaodetalhadaerro", "blob"},
        {"descricaodetalhadasolucao", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "sysmsg", conexao);
    // Country comes first, then error number, then type, so a lookup by country and error can use
    // the index even when the type is not given. A lookup by error number alone cannot use it
    // efficiently.
    CriarIndices(TipoBancoRede, "sysmsg", "idIndices", "Id_pais,id_erro,id_tipoErro");
    if (TabelaVazia("sysmsg"))
        SemearSysMsg();
}

// Creates the table of problems found, in the network database. It starts empty, since its rows
// come from validation and not from a fixed list; only the two indexes are set up with it.
void CriaSysInt(Connection* conexao)
{
    // A problem found has one timestamp for its occurrence and a separate one for its solution, so
    // a solved problem can stay in the table. SysTipMsg is text of the same width as the
    // description in systip, while sysmsg keeps its type as an integer.
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"datahora", "datetime"},
        {"datahorasolucao", "datetime"},
        {"indentidademaquina", "varchar", "30"},
        {"id_registro", "int"},
        {"descricaotela", "varchar", "60"},
        {"SysTipMsg", "varchar", "15"},
        {"id_erro", "int"},
        {"detalheerro", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "sysint", conexao);
    // Serves searches that fix the company and the screen, then narrow down to an error and a
    // record. The columns help only from left to right, so the solution time at the end is useful
    // for filtering once the four before it are given.
    CriarIndices(TipoBancoRede, "sysint", "sysinttela",
                 "empresa,descricaotela,id_erro,id_registro,datahorasolucao");
    // Serves searches by company and severity over all screens, which the first index cannot
    // narrow beyond the company because its second column is the screen.
    CriarIndices(TipoBancoRede, "sysint", "sysinterro", "Empresa,SysTipMsg,id_erro,datahorasolucao");
}

} // namespace

// Gives the registry its only way to these routines: they sit in the unnamed namespace and cannot
// be called by name from other source files. A new table routine has to be added to this list, or
// it will never run.
std::span<const RotinaTabela> RotinasTabelasImpressao()
{
    // Must be static, because the returned span merely points to the array and does not own it; an
    // ordinary local array would be gone by the time the caller reads it. Each name is typed by
    // hand beside its function, so renaming a routine means changing both.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaLocConfigDp", CriaLocConfigDp},
        {"CriaMaqImpDup", CriaMaqImpDup},
        {"CriaLocConfigCarne", CriaLocConfigCarne},
        {"CriaLocImpCarne", CriaLocImpCarne},
        {"CriaLocMaqDadosNF", CriaLocMaqDadosNF},
        {"CriaImpressaoTipo", CriaImpressaoTipo},
        {"CriaSysTip", CriaSysTip},
        {"CriaSysMsg", CriaSysMsg},
        {"CriaSysInt", CriaSysInt},
    };
    return rotinas;
}
