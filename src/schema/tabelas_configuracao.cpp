// Settings, counters and machine tables: the one-row settings tables of the network and of
// each module, the on/off flags, the document counters and the workstation registry.
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/table_registry.h"

#include "core/config/config_flags.h"
#include "core/config/linha_lista.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/schema_catalogue.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "schema/structuring.h"
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QStringBuilder>
#include <vector>

// Creates the settings, counter, flag and workstation tables and publishes their routines by name.
// A routine declares its columns, calls CriaArquivoSql, then adds indexes and, where TabelaVazia
// finds nothing, a first row. The configgeral and cfblob tables depend on each other:
// CriaConfigGeral has a missing cfblob made, and CriarLinhasCfBlob fills that table from the old
// text in configgeral or from the program's list before SincronizarConfigBase refreshes it.
// CriaConfigFiscal also moves certificate data out of empresa, and CriaMaquinaRede makes machine
// codes unique. Apart from the local maq and empresaftp, the tables belong to the network
// database.
void TGenericoDb::CriaConfigGeral(Connection* conexao)
{
    // CriaConfigGeral and CriaCfBlob call each other when the other's table cannot be read;
    // with the server unreachable neither table ever appears, so a second entry stops here.
    static bool emCurso = false;
    if (emCurso)
        return;
    // Puts the flag back to false on every way out, exceptions included. Set by hand, it could
    // stay true after an error and later calls would return without creating anything.
    const QScopedValueRollback guarda(emCurso, true);

    // Configuracao is not a leftover to drop: CriarLinhasCfBlob reads the flags of an old
    // installation from it. The columns go in as a declaration first, and CriaArquivoSql below
    // works from that.
    DeclararColunas({
        {"Recno", "int"},
        {"Configuracao", "longblob"},
        {"pastaprojeto", "varchar", "100"},
        {"pastaata", "varchar", "100"},
        {"pastaatendimento", "varchar", "100"},
        {"pastawordtipo", "char", "1"},
        {"VendaMemo", "blob"},
        {"VendaClientePadrao", "varchar", "60"},
        {"DescontoMaximo", "double", "10,4"},
        {"TituloVenda", "varchar", "25"},
        {"TituloCompra", "varchar", "25"},
        {"TituloOrcamento", "varchar", "25"},
        {"TituloOrdemServico", "varchar", "25"},
        {"TituloEntInterna", "varchar", "25"},
        {"TituloSaiInterna", "varchar", "25"},
        {"TituloPedido", "varchar", "25"},
        {"TituloDevCliente", "varchar", "25"},
        {"TituloDevFornecedor", "varchar", "25"},
        {"MetodoAproximacao", "char", "1"},
        {"NfesRps", "longblob"},
        {"PerINSS", "double", "16,4"},
        {"PerPIS", "double", "16,4"},
        {"PerCOFINS", "double", "16,4"},
        {"PerCSLL", "double", "16,4"},
        {"PerIrrf", "double", "16,4"},
        {"IssPadrao", "double", "10,4"},
        {"NotaFiscalQtdeItens", "int"},
        {"Obs1", "varchar", "50"},
        {"Obs2", "varchar", "50"},
        {"Obs3", "varchar", "50"},
        {"Obs4", "varchar", "50"},
        {"Obs5", "varchar", "50"},
        {"Obs6", "varchar", "50"},
        {"LucroMinimoVenda", "double", "16,4"},
        {"TituloGrade1", "varchar", "30"},
        {"TituloGrade2", "varchar", "30"},
        {"NomePrecoVenda", "varchar", "30"},
        {"NomePrecoRevenda", "varchar", "30"},
        {"NomePrecoPromocao", "varchar", "30"},
        {"NomePrecoPromocaoRevenda", "varchar", "30"},
        {"NomeExtra1", "varchar", "10"},
        {"NomeExtra2", "varchar", "10"},
        {"NomeExtra3", "varchar", "10"},
        {"CompraMensagem", "varchar", "90"},
        {"CompraDados", "varchar", "90"},
        {"CstIpi", "varchar", "4"},
        {"CstPis", "varchar", "4"},
        {"CstCofins", "varchar", "4"},
        {"MetodoCustoMedio", "varchar", "20"},
        {"VendedorMovelDiasManterRegistro", "int"},
        {"ServicoFuncionario", "varchar", "20"},
        {"ClientePadrao", "varchar", "60"},
        {"DescartarDigitos", "int"},
        {"ServicoMemo", "blob"},
        {"FantasiaEmpresa", "varchar", "60"},
        {"CnpjEmpresa", "varchar", "30"},
        {"InscricaoEstadualEmpresa", "varchar", "30"},
        {"InscricaoMunicipal", "varchar", "20"},
        {"Atividade", "varchar", "20"},
        {"RazaoSocial", "varchar", "35"},
        {"SiglaEstado", "varchar", "2"},
        {"FaxEstado", "varchar", "20"},
        {"Endereco", "varchar", "34"},
        {"Numero", "varchar", "5"},
        {"Complemento", "varchar", "22"},
        {"Bairro", "varchar", "15"},
        {"Cep", "varchar", "10"},
        {"Contato", "varchar", "28"},
        {"Telefone", "varchar", "20"},
        {"FormulaCalculo", "blob"},
        {"FormulaCalculoPro", "longblob"},
        {"FormulaCalculoProRev", "longblob"},
        {"Natureza", "varchar", "40"},
        {"CodigoConvenio", "varchar", "1"},
        {"CodigoNatureza", "varchar", "1"},
        {"CodigoArquivo", "varchar", "1"},
        {"Conta", "varchar", "60"},
        {"Senha", "varchar", "60"},
        {"Servidor", "varchar", "60"},
        {"emailporta", "varchar", "10"},
        {"emailprotocolossl", "varchar", "30"},
        {"Livre1", "varchar", "130"},
        {"Rodape1", "varchar", "100"},
        {"Rodape2", "varchar", "100"},
        {"DiasValidade", "int"},
        {"TipoClinica", "varchar", "50"},
        {"Diasreservacancelar", "int"},
        {"pais", "varchar", "50"},
        {"ImpressaoPadraoMovimento", "varchar", "150"},
        {"EnderecoServidorLoginRede", "varchar", "100"},
        {"SenhaMestra", "varchar", "120"},
        {"AtividadeBloqueio", "varchar", "20"},
        {"PontoSerial", "longblob"},
        {"VidaExibirTipoCliente", "varchar", "10"},
        {"PercentualMenorPreco", "double", "10,4"},
        {"CidadeEmpresa", "varchar", "40"},
        {"EnderecoEmpresa1", "varchar", "90"},
        {"EnderecoEmpresa2", "varchar", "90"},
        {"titulovendedor", "varchar", "40"},
        {"EstadoEmpresa", "varchar", "40"},
        {"Decimais", "int"},
        {"FormatoData", "varchar", "10"},
        {"Logomarca", "longblob"},
        {"logodefinida", "varchar", "1"},
        {"UnidadeInteira", "varchar", "50"},
        {"CaminhoFotoEstoque", "varchar", "40"},
        {"CodigoCnae", "varchar", "7"},
        {"modeloNfe", "varchar", "50"},
        {"CaixaCfopNFCeCab", "varchar", "6"},
        {"OrcamentoMemo", "blob"},
        {"Diasorcamentocancelar", "int"},
        {"PrePedidoMemo", "blob"},
        {"PedidoMemo", "blob"},
        {"TipoImpressao", "blob"},
        {"TipoConversao", "blob"},
        {"TipoOrdenacao", "varchar", "80"},
        {"percentualdevolucaoconsignacao", "double", "10,4"},
        {"ajustecodigoposicao", "varchar", "3"},
        {"ajustecodigocomprimento", "varchar", "3"},
        {"ajusteqtdeposicao", "varchar", "3"},
        {"ajusteqtdecomprimento", "varchar", "3"},
        {"NomeMovimentoExtra1", "varchar", "15"},
        {"NomeMovimentoExtra2", "varchar", "15"},
        {"NomeMovimentoExtra3", "varchar", "15"},
        {"TrEmpOri1", "varchar", "15"},
        {"TrEmpOri2", "varchar", "15"},
        {"TrEmpOri3", "varchar", "15"},
        {"TrEmpOri4", "varchar", "15"},
        {"TrEmpDes1", "varchar", "15"},
        {"TrEmpDes2", "varchar", "15"},
        {"TrEmpDes3", "varchar", "15"},
        {"TrEmpDes4", "varchar", "15"},
        {"TrNat1", "varchar", "5"},
        {"TrNat2", "varchar", "5"},
        {"TrNat3", "varchar", "5"},
        {"TrNat4", "varchar", "5"},
        {"microbackuprede", "longblob"},
        {"atividadenfeipibaseicms", "longblob"},
        {"Empresa", "varchar", "50"},
    });
    CriaArquivoSql(TipoBancoRede, "configgeral", conexao);

    if (TabelaVazia("configgeral")) {
        // The currency symbol goes into the price names as text when the row is seeded: a symbol
        // of R$ gives "R$ Venda". A later change of SimboloMoeda does not alter a stored name.
        const QString m = SimboloMoeda;
        // These 35 values are matched to the insert's 35 columns by position alone. A value added
        // or moved here must be added or moved at the same place there; the sixth, "2", goes to
        // decimais and the last, "30", to DiasValidade.
        const QStringList valores{"BRASIL",
                                  "Configure Nome da Sua Empresa",
                                  "Configure Endereço da sua Empresa",
                                  "Configure Endereço da sua Empresa",
                                  "Responsável / Vendedor",
                                  "2",
                                  "SALVADOR",
                                  "dd/mm/yyyy",
                                  "60",
                                  "1",
                                  "14",
                                  "15",
                                  "6",
                                  m + " Venda",
                                  m + " Revenda",
                                  m + " Promoção",
                                  m + " Prom Revenda",
                                  "Extra 1",
                                  "Extra 2",
                                  "Extra 3",
                                  "Nota de Venda",
                                  "Nota de Compra",
                                  "Orçamento",
                                  "Ordem de Serviço",
                                  "Entrada Interna",
                                  "Saída Interna",
                                  "Pedido Cliente",
                                  "Devolução do Cliente",
                                  "Devolução pro Fornecedor",
                                  "Configure dados para o Rodapé (1)",
                                  "Configure dados para o Rodapé (2)",
                                  "Extra 1",
                                  "Extra 2",
                                  "Extra 3",
                                  "30"};
        // ListaAspas quotes the numbers too; MySQL converts a text such as '60' when the column is
        // an int. Columns not named here stay at their defaults and are partly filled by
        // PreencherPadroesConfigGeral.
        ExecutaSql(
            "insert into configgeral (pais,empresa,enderecoempresa1,enderecoempresa2,titulovendedor,decimais,"
            "cidadeempresa,formatodata,VendedorMovelDiasManterRegistro,ajustecodigoposicao,"
            "ajustecodigocomprimento,ajusteqtdeposicao,ajusteqtdecomprimento,nomeprecovenda,"
            "nomeprecorevenda,nomeprecopromocao,nomeprecopromocaorevenda,nomeextra1,nomeextra2,nomeextra3,"
            "titulovenda,titulocompra,tituloorcamento,tituloordemservico,tituloentinterna,"
            "titulosaiinterna,titulopedido,titulodevcliente,titulodevfornecedor,Rodape1,Rodape2,"
            "NomeMovimentoExtra1,NomeMovimentoExtra2,NomeMovimentoExtra3,DiasValidade)  VALUES (" +
                ListaAspas(valores) + ")",
            nullptr, true);
    }

    // Comes after configgeral exists and has its row, because CriaCfBlob leads to
    // CriarLinhasCfBlob, which reads that row. Testing for the column id_cfblob also catches a
    // cfblob table that lacks it.
    if (!ExisteFieldMySql(&QvDbGlobal().Rede, "cfblob", "id_cfblob"))
        CriaCfBlob();
    // Needs cfblob, so it cannot move above the check. It runs on each call, also when the table
    // was there before.
    SincronizarConfigBase(false);
    PreencherPadroesConfigGeral();
}

// Fills settings left blank in the first row of configgeral. It changes a value when it is empty,
// so what a user has chosen stays. The work is done in two steps: three fields through the
// dataset, then a group of fields with one update.
void TGenericoDb::PreencherPadroesConfigGeral()
{
    Dataset q(&QvDbGlobal().Rede);
    // Selects just the columns handled here plus recno, so the post does not carry the large
    // blobs. If the query cannot be opened there is nothing to fill, and the routine ends without
    // a message.
    if (!AbrirSql(q, &QvDbGlobal().Rede,
                  "select recno,pais,titulovendedor,metodocustomedio,modeloNfe from configgeral limit 0,1")) {
        q.close();
        return;
    }
    // A table without rows gets a new one, so the defaults have somewhere to go; otherwise the
    // existing row is edited.
    if (q.isEmpty())
        q.append();
    else
        q.edit();
    if (q.fieldByName("pais").asString().isEmpty())
        q.fieldByName("pais").setAsString("BRASIL");
    if (q.fieldByName("metodocustomedio").asString().isEmpty())
        q.fieldByName("metodocustomedio").setAsString("Aritmética");
    if (q.fieldByName("modeloNfe").asString().isEmpty())
        q.fieldByName("modeloNfe").setAsString("(55)(65)(01)(02)");
    // Read now because the dataset is closed before the value is used. The field is just tested
    // here; the update at the end writes it.
    const bool semTitulo = q.fieldByName("titulovendedor").asString().isEmpty();
    // A refused post is cancelled and shown to the user, and the routine goes on: the dataset is
    // still closed and the update below still has its chance.
    try {
        q.post();
    } catch (const SqlError& erro) {
        q.cancel();
        MostrarMensagem(erro.message(), "Atenção", "OK");
    }
    q.close();
    // An empty titulovendedor marks a row that has not had these defaults. The update fills that
    // title as well, so it does not run again until someone empties the field, and then the
    // position, length and clinic values are reset with it. There is no where clause because the
    // table holds one row.
    if (semTitulo)
        ExecutaSql("update configgeral set ajustecodigoposicao=" + ColocarAspas("1") +
                   ",ajustecodigocomprimento=" + ColocarAspas("14") +
                   ",tipoclinica=" + ColocarAspas("Dentária") + ",ajusteqtdeposicao=" + ColocarAspas("15") +
                   ",titulovendedor=" + ColocarAspas("Responsável / Vendedor") +
                   ",ajusteqtdecomprimento=" + ColocarAspas("6"));
}

// Creates the flags table, one row per option, and fills it when empty. The steps build on each
// other: rows first, then their ids from Recno, then the refresh against the program's list.
void TGenericoDb::CriaCfBlob(Connection* conexao)
{
    // configuracao keeps the complete line of the option, while nome, principal and the three
    // levels after it are the parts cut from that line. Whoever changes the line has to bring the
    // parts along.
    DeclararColunas({
        {"Recno", "int"},
        {"id_cfblob", "int"},
        {"configuracao", "varchar", "250"},
        {"principal", "varchar", "100"},
        {"secundario", "varchar", "170"},
        {"terciario", "varchar", "170"},
        {"quaternario", "varchar", "170"},
        {"mobile", "varchar", "80"},
        {"nome", "varchar", "80"},
        {"status", "varchar", "1"},
        {"testado", "varchar", "1"},
        {"data", "date"},
    });
    CriaArquivoSql(TipoBancoRede, "cfblob", conexao);
    CriarIndices(TipoBancoRede, "cfblob", "Id_cfblob", "Id_cfblob");
    CriarIndices(TipoBancoRede, "cfblob", "cfblobnome", "nome");
    // Covers the path from group to lowest level. MySQL can use it for principal alone or
    // principal with secundario, but not for a search that starts at secundario.
    CriarIndices(TipoBancoRede, "cfblob", "cfblobTot", "principal,secundario,terciario,quaternario");
    // Rows already there are left to SincronizarConfigBase, which CriaConfigGeral also calls; this
    // block is for a new or emptied table.
    if (TabelaVazia("cfblob")) {
        // The update that follows gives a row its Recno as id_cfblob when the two differ. Its test
        // against an empty text also catches 0, since MySQL turns that text into 0 when comparing
        // it with an int.
        CriarLinhasCfBlob();
        // Rows seeded with the number the counter was to give them are left as they are.
        ExecutaSql("update cfblob set id_cfblob=recno where id_cfblob is null or id_cfblob='' or "
                   "id_cfblob<>recno",
                   nullptr, true);
        // Runs once the ids are right. After the direct seeding in CriarLinhasCfBlob it should
        // find nothing to change; after the other ways of filling it brings the rows up to the
        // catalogue.
        SincronizarConfigBase(false);
    }
}

namespace {

// Whether the options refresh, over a table holding one row per line of `linhas` and nothing
// else, finds every row by its line's name alone whatever the name column's collation (each name
// plain letters, digits and underscores, no two the same in any case) and leaves every group as
// the line has it (none the old area name the refresh renames, in any case or accent). Such rows
// written with the line's mobile tag, tested and dated are what the refresh ends with.
bool SincronizacaoDeixaAsLinhas(const QStringList& linhas)
{
    // Static, so the pattern is compiled on the first call and then reused. The anchors make it
    // test the whole name, and the plus sign refuses an empty one.
    static const QRegularExpression nomeSimples("^[A-Za-z0-9_]+$");
    QSet<QString> nomes;
    for (const QString& linha : linhas) {
        // A blank line has no name to find a row by, so the answer is no for the whole list. The
        // same goes for the other refusals below: one doubtful line is enough.
        if (linha.trimmed().isEmpty() || TirarEspacos(linha).isEmpty())
            return false;
        const PartesLinha p = CortarLinhaLista(linha);
        const QString nome = p.nome.toLower();
        // The pattern is tested on the name as written, the repetition on its lower case: "Abc"
        // followed by "ABC" is refused, because a collation that ignores case would find two rows
        // for one name.
        if (!nomeSimples.match(p.nome).hasMatch() || nomes.contains(nome))
            return false;
        nomes.insert(nome);
        // The group's letters without their accents; any other letter is not judged.
        QString letras;
        // The decomposition splits an accented letter into the plain letter and a mark. The mark
        // is not a letter and drops out, as do spaces, digits and punctuation.
        for (const QChar c : p.principal.normalized(QString::NormalizationForm_KD))
            if (c.isLetter()) {
                // A letter that does not decompose to ASCII, such as ø, may or may not equal a
                // plain one depending on the collation, so the function gives up and answers no.
                if (c.unicode() > 127)
                    return false;
                letras += c.toLower();
            }
        // Compared after the reduction above: "Dézo-Viv 2" loses its accent, hyphen, space and
        // digit and becomes "dezoviv", so it is caught too.
        if (letras == u"dezoviv")
            return false;
    }
    return true;
}

// The same for the program's own catalogue, which never changes while it runs: told once.
bool SincronizacaoDeixaOCatalogo()
{
    // A static local is initialised on the first call and just once, even with several threads.
    // The answer is kept whether it is true or false.
    static const bool deixa = SincronizacaoDeixaAsLinhas(CatalogoConfigRede());
    return deixa;
}

// The values of the rows an empty flags table takes from the program's own catalogue, between the
// id each row carries and its status and date: the catalogue's lines as InserirLinhasFaltantes
// takes them, cut and quoted once for the process rather than for every new database.
const std::vector<QString>& ValoresDoCatalogo()
{
    // Built on first use and kept until the process ends; the reference handed out therefore stays
    // valid. It relies on the catalogue not changing in the meantime.
    static const std::vector<QString> valores = [] {
        std::vector<QString> v;
        // The empty second argument says that no name exists yet, so no line is skipped for being
        // there already. This fits an empty table, the one case in which these values are used.
        ParaCadaLinhaFaltante(CatalogoConfigRede(), {}, [&v](const QString& linha, const PartesLinha& p) {
            // The order is nome, configuracao, principal, the three levels, mobile and status. It
            // must match the column list of the direct insert in CriarLinhasCfBlob, which adds the
            // id in front and testado and data behind. The pieces joined with % become a QString
            // as they enter the vector, so nothing refers to the temporaries afterwards.
            v.push_back(ListaAspas({p.nome, linha, p.principal}) % QLatin1Char(',') %
                        NiveisOpcionaisSql(linha, p) % QLatin1Char(',') % ListaAspas({p.mobile, p.status}));
        });
        return v;
    }();
    return valores;
}

} // namespace

// Fills cfblob from one of two sources and by one of two ways. The lines come from the old text in
// configgeral if it has content, otherwise from ConfigBase. If they equal the program's catalogue
// and the table is empty, finished rows are written directly; in the other cases the missing lines
// are added and the later refresh completes them.
void TGenericoDb::CriarLinhasCfBlob()
{
    // The select below needs this table. When the call came from CriaConfigGeral itself, the
    // nested call returns at once, and the routine goes on with whatever can be read.
    if (!ExisteFieldMySql(&QvDbGlobal().Rede, "configgeral", "recno"))
        CriaConfigGeral(&QvDbGlobal().Rede);

    // An installation of the old format keeps its flags as one text in configgeral; the
    // flags' own list is used only where that text is empty.
    const QString listaAntiga = PrimeiroCampoSql("select configuracao from configgeral limit 0,1", nullptr);
    // A text of blanks alone counts as no old list, so such an installation takes the program's
    // own lines.
    const bool antiga = !listaAntiga.trimmed().isEmpty();
    // The pair \r\n stands first in the pattern so that a Windows line end counts as one break:
    // "a\r\nb" gives two lines, whereas matching \r first would put an empty line between them.
    const QStringList linhas =
        antiga ? listaAntiga.split(QRegularExpression("\r\n|\n|\r")) : EstadoVariaveis().ConfigBase;

    // Names are kept in lower case, as the comparison is not meant to depend on case. The set can
    // hold names even when CriaCfBlob found the table empty, since the call to CriaConfigGeral
    // above may have run the refresh meanwhile.
    QSet<QString> existentes;
    {
        // The block ends the dataset's life before the inserts begin, so no open query on cfblob
        // remains while rows are being added.
        Dataset q(&QvDbGlobal().Rede);
        if (AbrirSql(q, &QvDbGlobal().Rede, "select nome from cfblob"))
            for (q.first(); !q.eof(); q.next())
                existentes.insert(q.fieldByName("nome").asString().toLower());
        q.close();
    }

    // An empty table seeded from the very catalogue the refresh that follows brings it to gets
    // its rows as that refresh would leave them, so that the refresh has nothing to do.
    if (!antiga && existentes.isEmpty() && linhas == CatalogoConfigRede() && SincronizacaoDeixaOCatalogo()) {
        // Each row carries, as its id, the number the table's counter is to give it (counting by
        // one from where it stands): the update of the ids that follows then finds every row right.
        qint64 proximo = 0;
        // Foreseeing the ids saves an update of the complete table. It is a forecast, not a
        // reservation: if another insert takes a number first, the update in CriaCfBlob corrects
        // the rows whose id differs from recno.
        try {
            Connection& rede = QvDbGlobal().Rede;
            rede.connect();
            // One query brings the next counter value and the server's step between values; the
            // forecast needs both.
            const ResultSet r = rede.query("select auto_increment, @@auto_increment_increment from "
                                           "information_schema.tables where table_schema = database() and "
                                           "table_name = 'cfblob'");
            // Accepted if the table is found once, its counter is not null and the step is 1. With
            // a step of 2 the server would number rows 41, 43, 45, which counting by one does not
            // foresee; proximo then stays 0 and the ids go in as null.
            if (r.rows.size() == 1 && r.rows[0][0] && r.rows[0][1] == QStringLiteral("1"))
                proximo = r.rows[0][0]->toLongLong();
        } catch (const SqlError&) {
            // Without the counter the ids are left to that update.
        }
        // With Desistir a refused batch is not repeated row by row here. The refresh that
        // CriaCfBlob starts afterwards brings what is missing.
        InsercaoEmLotes insercao("insert into cfblob (id_cfblob,nome,configuracao,principal,secundario,"
                                 "terciario,quaternario,mobile,status,testado,data) values ",
                                 InsercaoEmLotes::SeFalhar::Desistir);
        // The end is the same for the whole batch: testado set to S and the date of the
        // catalogue's revision. These two mark the rows as finished, which the general way below
        // leaves open.
        const QString fim = "," + ColocarAspas("S") + "," + DataSql(DataRevisaoConfigBase) + ")";
        for (const QString& valores : ValoresDoCatalogo()) {
            // With a counter at 41 the rows receive 41, 42, 43 and so on, the number moving on
            // after use. Without a known counter the SQL word null goes in, unquoted.
            const QString id = proximo > 0 ? QString::number(proximo++) : QStringLiteral("null");
            insercao.adicionar(QLatin1Char('(') % id % QLatin1Char(',') % valores % fim);
        }
        // Sends the rows still waiting in the batch. It has to come before the test of what was
        // refused and what was written.
        insercao.gravar();
        // With some rows refused, the refresh brings them one by one as it always has: the rows
        // that went in wait for it undated, as seeded rows do.
        if (insercao.loteRecusado() && insercao.loteGravado())
            ExecutaSql("update cfblob set data=null");
        // The direct way is complete here; going on would offer the same lines a second time with
        // an out-of-date set of existing names.
        return;
    }
    // This list has eight columns and leaves out id_cfblob, testado and data: the id comes from
    // the update in CriaCfBlob, and the missing date leaves the row to the refresh.
    InsercaoEmLotes insercao(
        "insert into cfblob (nome,configuracao,principal,secundario,terciario,quaternario,mobile,status) "
        "values ",
        InsercaoEmLotes::SeFalhar::Desistir);
    // Lines whose name is in existentes are passed over, so options already stored keep their
    // value. The function given here turns a remaining line into the values of one row.
    InserirLinhasFaltantes(linhas, existentes, insercao,
                           [antiga](const QString& linha, const PartesLinha& p) {
                               // An old list marks a switched-on option with [T] somewhere in its
                               // line, and a line without it counts as F. So the customer's own
                               // setting is carried over; lines from ConfigBase take the status
                               // cut from the line.
                               const QString status = antiga ? (linha.contains("[T]") ? "T" : "F") : p.status;
                               // Three values come from ListaAspas and one is the status, so
                               // PartesOpcionaisSql has to supply the four between them:
                               // secundario, terciario, quaternario and mobile. The order is that
                               // of the insert above.
                               return "(" + ListaAspas({p.nome, linha, p.principal}) + "," +
                                      PartesOpcionaisSql(linha, p) + "," + ColocarAspas(status) + ")";
                           });
}

// Creates the table of running numbers: one row, with a column per kind of document. A new kind of
// document therefore needs a new column, not a new row.
void TGenericoDb::CriaContador(Connection* conexao)
{
    // PreVenda and Dav are bigint, while the other counters are int and end at 2147483647.
    // AnoAtual is a text of two digits, so that a year such as 07 keeps its leading zero.
    DeclararColunas({
        {"Recno", "int"},
        {"AnoAtual", "varchar", "2"},
        {"NumDocumento", "int"},
        {"NumNotaFiscal", "int"},
        {"NumNotaFiscalServico", "int"},
        {"OS", "int"},
        {"Venda", "int"},
        {"Reserva", "int"},
        {"ReservaCancelada", "int"},
        {"VendaConsignada", "int"},
        {"VendaCancelada", "int"},
        {"Compra", "int"},
        {"CompraConsignada", "int", "0"},
        {"Orcamento", "int"},
        {"OrcamentoCancelado", "int"},
        {"PrePedido", "int"},
        {"EntradaInterna", "int"},
        {"Saidainterna", "int"},
        {"Pedido", "int"},
        {"Pesquisa", "int"},
        {"PreVenda", "bigint"},
        {"Dav", "bigint"},
        {"PedidoFornecedor", "int"},
        {"DevolucaoFornecedor", "int"},
        {"DevolucaoCliente", "int"},
        {"Gradeentrada", "int"},
        {"Gradesaida", "int"},
        {"DevolucaoConsignacao", "int"},
        {"Expedicao", "int"},
        {"Transporte", "int"},
        {"Frete", "int"},
        {"Tef", "int"},
        {"Cobranca", "int"},
        {"Producao", "int"},
        {"Atendimento", "int"},
        {"Dolmex", "int"},
        {"Seletor", "int"},
        {"Consumo", "int"},
        {"Rateio", "int"},
        {"RateioAutomatico", "int"},
        {"ProducaoOrcamento", "int"},
        {"ProducaoOrcamentoCancelado", "int"},
        {"Bens", "int"},
        {"Doc", "int"},
        {"Distribuir", "int"},
        {"perda", "int"},
        {"parlenk", "int"},
        {"locacao", "int"},
        {"teste", "int"},
        {"desktopaerovo", "int"},
        {"webproducao", "int"},
        {"webteste", "int"},
        {"rps", "int"},
        {"Projeto", "int"},
        {"ContratoVantos", "int"},
        {"NumMDFe", "int"},
        {"NumCTe", "int"},
        {"Atendido", "int"},
        {"Pendente", "int"},
        {"ClienteAtendendo", "int"},
        {"ServicoAtendendo", "int"},
        {"NumNotaFiscalEletronica", "int"},
        {"NumNotaFiscalEletronicaServico", "int"},
        {"NumNotaFiscalConsumidorEletronica", "int"},
        {"IdVendedor", "int"}, // staff numbers, drawn on the server (ProximoIdVendedor)
        {"IdMdfe", "int"},     // cargo manifests' own numbers, drawn on the server (ProximoIdMdfe)
        {"IdCte", "int"},      // transport documents' own numbers, drawn on the server (ProximoIdCte)
    });
    CriaArquivoSql(TipoBancoRede, "contador", conexao);
    if (TabelaVazia("contador")) {
        // The server's date is fetched if the session has none yet. It is taken from the server
        // because the counters are shared, and workstation clocks may differ.
        if (!DataServidor.isValid())
            DataHoraServidor(nullptr);
        // Two digits with a leading zero: 2007 % 100 is 7 and becomes "07", 2024 gives "24". The
        // date is tested again because fetching it may have failed; the year is then left blank
        // rather than invented.
        const QString ano = DataServidor.isValid()
                                ? QString::number(DataServidor.year() % 100).rightJustified(2, '0')
                                : QString();
        // Just the year is given; the counters themselves start at the column defaults. This one
        // row is what later numbering updates.
        ExecutaSql("insert into contador (anoatual) VALUES (" + ColocarAspas(ano) + ")");
    }
}

// Creates the fiscal settings, kept per company through id_Empresa, unlike the one-row tables
// around it. No default row is seeded; rows can come from the move of the certificates at the end.
void TGenericoDb::CriaConfigFiscal(Connection* conexao)
{
    // A certificate can be described in three ways: its contents in arquivo, a path in caminho or
    // a number in serial. MoverCertificadoEmpresa looks at the three of them before it writes. The
    // nfe and nfce groups repeat the same settings for the two document kinds.
    DeclararColunas({
        {"Recno", "int"},
        {"id_Empresa", "int"},
        {"hash_md5", "varchar", "32"},
        {"arquivo", "blob"},
        // The certificate password, kept encrypted: longer than typed.
        {"senha", "varchar", "255"},
        {"caminho", "varchar", "150"},
        {"serial", "varchar", "40"},
        {"SSLLib", "int"},
        {"CryptLib", "int"},
        {"HttpLib", "int"},
        {"XmlSignLib", "int"},
        {"SSLType", "int"},
        {"crt", "varchar", "1"},
        {"nfeambiente", "varchar", "1"},
        {"nfeformaemissao", "varchar", "1"},
        {"nfetipodanfe", "varchar", "1"},
        {"nfedatahoracontingencia", "datetime"},
        {"nfemotivocontingencia", "varchar", "255"},
        {"nfceambiente", "varchar", "1"},
        {"nfceformaemissao", "varchar", "1"},
        {"nfcetipodanfe", "varchar", "1"},
        {"nfcedatahoracontingencia", "datetime"},
        {"nfcemotivocontingencia", "varchar", "255"},
        {"cfopnfcecab", "varchar", "6"},
        {"nfcencmpadraovenda", "varchar", "15"},
        {"nfcecstpadraovenda", "varchar", "4"},
    });
    CriaArquivoSql(TipoBancoRede, "configfiscal", conexao);
    // The move below joins and searches by id_Empresa, so the index is made before it.
    CriarIndices(TipoBancoRede, "configfiscal", "id_Empresa", "id_Empresa");
    // Comes last because it writes to the finished table. The function takes a reference, so a
    // null connection is replaced here by the network one.
    MoverCertificadoEmpresa(conexao ? *conexao : QvDbGlobal().Rede);
}

// Can be called on each run: it returns at once if empresa lacks the old column or no company has
// a file name in it, and the move itself empties that column.
void TGenericoDb::MoverCertificadoEmpresa(Connection& c)
{
    // The certificate file and the encrypted password the company registry once kept in
    // `empresa` move here, once, with the OpenSSL stack chosen; `empresa` keeps no copy.
    if (!ExisteFieldMySql(&c, "empresa", "certificadoarquivo") ||
        PrimeiroCampoSql("select count(*) from empresa where ifnull(certificadoarquivo,'')<>''", &c)
                .toInt() == 0)
        return;
    // The three statements belong together. If the clearing took effect without the copy, the
    // certificate data would be lost, so an error in one must undo the others.
    RunInTransaction(c, [&] {
        // Adds a settings row for companies that have a certificate but no row yet, which gives
        // the next statement a row to fill. The not exists test keeps companies from getting a
        // second one. The library choices are set just for these new rows; existing rows keep
        // theirs.
        c.execute(
            "insert into configfiscal (id_empresa,SSLLib,CryptLib,HttpLib,XmlSignLib,SSLType) "
            "select e.recno,'1','1','3','4','5' from empresa e where ifnull(e.certificadoarquivo,'')<>'' "
            "and not exists (select 1 from configfiscal f where f.id_empresa=e.recno)");
        // Path and password are copied where the target has no certificate in any of the three
        // forms. A company already set up here keeps its newer data, and password and file stay a
        // matching pair.
        c.execute("update configfiscal f join empresa e on e.recno=f.id_empresa "
                  "set f.caminho=e.certificadoarquivo,f.senha=e.certificadosenha "
                  "where ifnull(e.certificadoarquivo,'')<>'' and ifnull(f.caminho,'')='' "
                  "and ifnull(f.serial,'')='' and ifnull(length(f.arquivo),0)=0");
        // Must run last, since the two statements above select by this very column. It also clears
        // companies whose data was not copied because configfiscal already had a certificate.
        c.execute("update empresa set certificadoarquivo='',certificadosenha='' "
                  "where ifnull(certificadoarquivo,'')<>''");
    });
}

void TGenericoDb::CriaZuvizoRureriv(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"gourmetqtdelinhastopo", "int"},
        {"gourmetqtdelinhasrodape", "int"},
        {"gourmettemposempedido", "int"},
        {"gourmetqtdemaximaitens", "int"},
        {"TarvelOrdemProdutos", "varchar", "20"},
        {"Tarvelprodutossemcomissao", "varchar", "200"},
        {"gourmetviascozinha", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "zuvizorureriv", conexao);
    // The seeded row carries a limit of 100000 items; the other settings stay at their defaults,
    // so code that reads them must cope with an unset value.
    if (TabelaVazia("zuvizorureriv"))
        ExecutaSql("insert into zuvizorureriv (gourmetqtdemaximaitens) VALUES ('100000')");
}

// Creates the production settings. The twelve titles are separate columns, so a thirteenth would
// need a new column as well as a new pair in the insert below.
void TGenericoDb::CriaConfigProducao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Titulo01", "varchar", "25"},
        {"Titulo02", "varchar", "25"},
        {"Titulo03", "varchar", "25"},
        {"Titulo04", "varchar", "25"},
        {"Titulo05", "varchar", "25"},
        {"Titulo06", "varchar", "25"},
        {"Titulo07", "varchar", "25"},
        {"Titulo08", "varchar", "25"},
        {"Titulo09", "varchar", "25"},
        {"Titulo10", "varchar", "25"},
        {"Titulo11", "varchar", "25"},
        {"Titulo12", "varchar", "25"},
        {"ObservacaoProducao", "blob"},
        {"ObservacaoOrcamentoProducao", "blob"},
        {"TipoServicoPadraoProducao", "varchar", "20"},
        {"TempoEntregaPadraoProducao", "int"},
        {"PagamentoClienteProducao", "varchar", "60"},
        {"PagamentoPrincipalProducao", "varchar", "30"},
        {"PagamentoSecundarioProducao", "varchar", "30"},
        {"PagamentoFormaProducao", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "configproducao", conexao);
    // The titles are seeded with visible placeholders from 'Titulo 01' to 'Titulo 12'. Names and
    // values are matched by position, and changing the texts here does not affect a row that
    // exists.
    if (TabelaVazia("configproducao"))
        ExecutaSql(
            "insert into configproducao (titulo01,titulo02,titulo03,titulo04,titulo05,titulo06,titulo07,"
            "titulo08,titulo09,titulo10,titulo11,titulo12) VALUES ('Titulo 01','Titulo 02','Titulo 03',"
            "'Titulo 04','Titulo 05','Titulo 06','Titulo 07','Titulo 08','Titulo 09','Titulo 10','Titulo 11',"
            "'Titulo 12')",
            nullptr, true);
}

// Creates the workshop settings. The NomeLabel columns hold the captions for the vehicle's fields,
// so a business can rename them without a change to the program.
void TGenericoDb::CriaConfigOficina(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"TipoImpressaoOficina", "blob"},
        {"LogomarcaOficina", "longblob"},
        {"NumeroOrcamentoInicial", "int"},
        {"NumeroOsInicial", "int"},
        {"tempoprevisaoconclusao", "double", "16,4"},
        {"OrcamentoTitulo", "varchar", "20"},
        {"ServicoTitulo", "varchar", "20"},
        {"NomeLabelPlaca", "varchar", "20"},
        {"NomeLabelMarca", "varchar", "30"},
        {"NomeLabelModelo", "varchar", "20"},
        {"NomeLabelAno", "varchar", "20"},
        {"NomeLabelCor", "varchar", "20"},
        {"NomeLabelChassi", "varchar", "30"},
        {"NomeLabelDescricao", "varchar", "30"},
        {"pesquisacampofoco", "varchar", "30"},
        {"TipoOficina", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "configoficina", conexao);
    if (TabelaVazia("configoficina")) {
        // Ten values in the order of the insert's columns, not in that of the declaration. The
        // first seven are captions; the eighth, VEICULO, is the value of tipooficina, and the last
        // two are the titles of the estimate and the service note.
        const QStringList valores{"Placa",  "Marca",     "Modelo",  "Ano",       "Cor",
                                  "Chassi", "Descrição", "VEICULO", "Orçamento", "Nota de Serviço"};
        ExecutaSql(
            "insert into configoficina (NomeLabelPlaca,NomeLabelMarca,NomeLabelModelo,NomeLabelAno,"
            "NomeLabelCor,NomeLabelChassi,NomeLabelDescricao,tipooficina,OrcamentoTitulo,servicotitulo)  "
            "VALUES (" +
                ListaAspas(valores) + ")",
            nullptr, true);
    }
}

void TGenericoDb::CriaConfigTablet(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"pastausotablet", "varchar", "100"},
        {"conexaoutilizada", "varchar", "15"},
        {"Tabletemailrelatorio", "varchar", "100"},
        {"VidaExtratoPapel", "varchar", "60"},
        {"pizzasubgrupo", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "configtablet", conexao);
    // The insert is there to make the one row exist: an update on a table without rows changes
    // nothing, so the first saved setting would otherwise be lost.
    if (TabelaVazia("configtablet"))
        ExecutaSql("insert into configtablet (pastausotablet) VALUES ('')");
}

void TGenericoDb::CriaConfigSindicato(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"sindicatotaxa", "double", "16,4"},
        {"sindicatocontribuicao", "double", "16,4"},
        {"sindicatovalorlimite", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoRede, "configsindicato", conexao);
    // Rate and contribution start at 2. sindicatovalorlimite is not named and keeps its default,
    // so no limit is chosen here.
    if (TabelaVazia("configsindicato"))
        ExecutaSql("insert into configsindicato (sindicatotaxa,sindicatocontribuicao)  VALUES (2,2)", nullptr,
                   true);
}

void TGenericoDb::CriaConfigVantos(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"pastaarquivoservidor", "varchar", "80"},
    });
    CriaArquivoSql(TipoBancoRede, "configvantos", conexao);
    // As with configtablet, the row matters more than its content, since later updates need one to
    // change.
    if (TabelaVazia("configvantos"))
        ExecutaSql("insert into configvantos (pastaarquivoservidor) VALUES ('')", nullptr, true);
}

// Creates the finance defaults and, unlike the other routines, also repairs an existing row: two
// texts are checked on each run, not just when the table is empty.
void TGenericoDb::CriaConfigPramvex(Connection* conexao)
{
    // Default names end in P, R or C and form parallel groups: P and R have the same seven
    // settings, C just a Historico. A setting added to one of the two full groups usually belongs
    // in the other.
    DeclararColunas({
        {"Recno", "int"},
        {"CprNfeServicoCodigoServico", "varchar", "11"},
        {"BaixaCentroResultadoTarifa", "varchar", "30"},
        {"BaixaPlanoContaTarifa", "varchar", "30"},
        {"BaixaCentroResultadoJuros", "varchar", "30"},
        {"BaixaPlanoContaJuros", "varchar", "30"},
        {"CustoPrincipaldefaultP", "varchar", "30"},
        {"CustoSecundariodefaultP", "varchar", "30"},
        {"FormaPagamentodefaultP", "varchar", "30"},
        {"HistoricodefaultC", "varchar", "90"},
        {"HistoricodefaultP", "varchar", "90"},
        {"ContaClientedefaultP", "varchar", "20"},
        {"ClientedefaultP", "varchar", "60"},
        {"LancamentodefaultP", "varchar", "15"},
        {"CustoPrincipaldefaultR", "varchar", "30"},
        {"CustoSecundariodefaultR", "varchar", "30"},
        {"FormaPagamentodefaultR", "varchar", "30"},
        {"HistoricodefaultR", "varchar", "90"},
        {"ContaClientedefaultR", "varchar", "20"},
        {"ClientedefaultR", "varchar", "60"},
        {"LancamentodefaultR", "varchar", "15"},
        {"ComissaoPrincipal", "varchar", "30"},
        {"ComissaoSecundario", "varchar", "30"},
        {"ComissaoForma", "varchar", "30"},
        {"ComissaoConta", "varchar", "20"},
        {"ComissaoLancamento", "varchar", "15"},
        {"AngolaNif", "varchar", "20"},
        {"ClienteExtra1", "varchar", "20"},
        {"ClienteExtra2", "varchar", "20"},
        {"LimiteInicialCliente", "double", "10,4"},
        {"Parcela1", "int"},
        {"Parcela2", "int"},
        {"Parcela3", "int"},
        {"Parcela4", "int"},
        {"Parcela5", "int"},
        {"Parcela6", "int"},
        {"Parcela7", "int"},
        {"BoletoFormaPagamento", "varchar", "30"},
        {"BoletoContacorrente", "varchar", "20"},
        {"BoletoCentroResultado", "varchar", "30"},
        {"BoletoPlanoConta", "varchar", "30"},
        {"VendaFormaPagamento", "varchar", "30"},
        {"VendaContaCliente", "varchar", "20"},
        {"VendaCustoPrincipal", "varchar", "30"},
        {"VendaCustoSecundario", "varchar", "30"},
        {"VendaVendedor", "varchar", "40"},
        {"CompraFormaPagamento", "varchar", "30"},
        {"CompraContaCliente", "varchar", "20"},
        {"CompraCustoPrincipal", "varchar", "30"},
        {"CompraCustoSecundario", "varchar", "30"},
        {"CompraVendedor", "varchar", "40"},
        {"MultaAtraso", "double", "12,4"},
        {"JurosMora", "double", "12,4"},
        {"DiasAtrasoBloqueio", "int"},
        {"CartaoPrincipal", "varchar", "30"},
        {"CartaoSecundario", "varchar", "30"},
        {"TextoCarta1", "longblob"},
        {"TextoCarta2", "longblob"},
        {"TextoCarta3", "longblob"},
        {"TextoCarta4", "longblob"},
        {"TextoCarta5", "longblob"},
        {"ModeloContrato1", "longblob"},
        {"LogoContrato1", "longblob"},
        {"Contrato1Nome", "varchar", "20"},
        {"Contrato1TipoCabecalho", "varchar", "1"},
        {"ModeloContrato2", "longblob"},
        {"LogoContrato2", "longblob"},
        {"Contrato2Nome", "varchar", "20"},
        {"ModeloContrato3", "longblob"},
        {"LogoContrato3", "longblob"},
        {"Contrato3Nome", "varchar", "20"},
        {"ModeloContrato4", "longblob"},
        {"LogoContrato4", "longblob"},
        {"Contrato4Nome", "varchar", "20"},
        {"InstrucaoDeposito", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "configpramvex", conexao);
    // Gives the row three visible captions. It must precede the text checks below, because their
    // updates need a row to write to.
    if (TabelaVazia("configpramvex"))
        ExecutaSql("insert into configpramvex (ClienteExtra1,clienteextra2,angolanif) VALUES (" +
                       ColocarAspas("Extra1 Configure") + "," + ColocarAspas("Extra2 Configure") + "," +
                       ColocarAspas("NIF") + ")",
                   nullptr, true);

    // The defaults are written again whenever a user empties them; the statements have no
    // where clause, as the table holds one row.
    if (PrimeiroCampoSql("select textocarta1 from configpramvex limit 0,1", nullptr).isEmpty()) {
        // Neighbouring literals without a comma form one entry, so the list has three entries and
        // the letter three paragraphs. A comma added inside one would break the sentence in two.
        // The (XX) and (yyyy-yyyy) are left for the user to fill in.
        const QString carta =
            QStringList{
                "  Gentileza entrar em contato através dos números (XX) (yyyy-yyyy) / (zzzz) em horário "
                "comercial de 08:00 as 18:00 de segunda a sexta para que possamos regularizar a situação.",
                "Caso já tenha efetuado o pagamento, favor desconsiderar o aviso e envoar comprovante de "
                "pagamento, para que possamos atualizar nossos registros",
                "  Mantenha os pagamentos em dia e evite suspensão dos serviços e registro do seu débito no "
                "serviço de proteção ao crédito."}
                .join("\r\n");
        // Writes textocarta1 alone. TextoCarta2 to TextoCarta5 get no default, so they may be
        // empty for good.
        ExecutaSql("update configpramvex set textocarta1=" + ColocarAspas(carta), nullptr, true);
    }
    // Tested apart from the letter, so emptying one text brings back that one and leaves the other
    // as the user wrote it.
    if (PrimeiroCampoSql("select instrucaodeposito from configpramvex limit 0,1", nullptr).isEmpty()) {
        // Four numbered instructions joined with Windows line ends, again with placeholders for
        // the rate and the telephone. The numbers are part of the text, so a new line has to be
        // numbered by hand.
        const QString instrucoes =
            QStringList{"1 - Sempre identifique seu depósito com o CPF ou CNPJ do sacado.",
                        "2 - Pague em dia para evitar multas e juros.", "3 - Juros de X,XXX % ao dia.",
                        "4 - Nosso financeiro. (XX)XXXX-XXXX (XX)XXXXX-XXXX "
                        "financeiro@suaempresa.com.br"}
                .join("\r\n");
        ExecutaSql("update configpramvex set instrucaodeposito=" + ColocarAspas(instrucoes), nullptr, true);
    }
}

// Creates a wide settings table for several services. The Ftp settings exist three times, plain
// and with the endings Cliente and Financeiro, so a change to that group has to be made in three
// places.
void TGenericoDb::CriaConfigDolmex(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"SindicatoLogoTop", "longblob"},
        {"SindicatoLogoBot", "longblob"},
        {"ExtratoEmpresa", "varchar", "15"},
        {"ExtratoContaDeposito", "varchar", "20"},
        {"ExtratoContaSaque", "varchar", "20"},
        {"ExtratoCustoPrincipal", "varchar", "30"},
        {"ExtratoCustoSecundario", "varchar", "30"},
        {"AjusteCustoSecundario", "varchar", "30"},
        {"AjusteCustoPrincipal", "varchar", "30"},
        {"AjusteContaCorrente", "varchar", "20"},
        {"AjusteFormaPagamento", "varchar", "30"},
        {"CobEndereco", "varchar", "90"},
        {"CobCidadeEstado", "varchar", "60"},
        {"CobCep", "varchar", "20"},
        {"CobMensagemCarta", "varchar", "120"},
        {"Cobemail", "varchar", "120"},
        {"Cobtelefone", "varchar", "80"},
        {"CobEncargos", "double", "12,4"},
        {"FtpPasta", "varchar", "50"},
        {"FtpEndereco", "varchar", "50"},
        {"FtpUsuario", "varchar", "50"},
        {"FTPSenha", "varchar", "50"},
        {"FtpPastaCliente", "varchar", "50"},
        {"FtpEnderecoCliente", "varchar", "50"},
        {"FtpUsuarioCliente", "varchar", "50"},
        {"FTPSenhaCliente", "varchar", "50"},
        {"FtpPastaFinanceiro", "varchar", "50"},
        {"FtpEnderecoFinanceiro", "varchar", "50"},
        {"FtpUsuarioFinanceiro", "varchar", "50"},
        {"FTPSenhaFinanceiro", "varchar", "50"},
        {"Pop3Servidor", "varchar", "50"},
        {"Pop3Conta", "varchar", "50"},
        {"Pop3Senha", "varchar", "50"},
        {"Pop3Email", "varchar", "100"},
        {"Pop3Porta", "varchar", "10"},
        {"atendimentosexcludentescliente", "longblob"},
        {"atendimentosexcludentesatendimento", "longblob"},
        {"parlenktempolimiteaberto", "int"},
        {"SmtpServidor", "varchar", "50"},
        {"SmtpConta", "varchar", "50"},
        {"SmtpSenha", "varchar", "50"},
        {"SmtpTipoLogin", "varchar", "30"},
        {"SmtpPorta", "varchar", "10"},
        {"tempopastadesativada", "int"},
        {"BoletoValor", "double", "16,4"},
        {"BoletoValorQuorel", "double", "16,4"},
        {"empresaatendimentoavulso", "varchar", "15"},
        {"validadesalariominimo", "date"},
        {"ValorSalarioMinimo", "double", "16,4"},
        {"RodapePrecoaerovo", "blob"},
        {"RodapePrecoweb", "blob"},
        {"RodapePrecodesktop", "blob"},
        {"ProjetoAlertaOcorrencia", "int"},
        {"ConversaoFidelidade", "double", "16,4"},
        {"FormaPagamentoFidelidade", "varchar", "30"},
        {"PosVendaDias1", "int"},
        {"PosVendaDias2", "int"},
        {"PosVendaDias3", "int"},
        {"PosVendaDias4", "int"},
        {"PosVendaDias5", "int"},
        {"PosVendaDias6", "int"},
        {"pontobatido", "longblob"},
        {"datapontobatido", "date"},
        {"CentralPastaRede", "varchar", "100"},
    });
    CriaArquivoSql(TipoBancoRede, "configdolmex", conexao);
    // MySQL accepts an insert with empty lists and makes a row of column defaults. This gives the
    // table its one row without choosing a value.
    if (TabelaVazia("configdolmex"))
        ExecutaSql("insert into configdolmex () values ()");
}

// Creates the network's registry of workstations, which ties a serial number to a machine code.
void TGenericoDb::CriaMaquinaRede(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Data", "date"},
        {"NumeroSerie", "varchar", "50"},
        {"Maquina", "varchar", "2"},
        {"Operador", "varchar", "40"},
        {"Empresa", "varchar", "15"},
    });
    CriaArquivoSql(TipoBancoRede, "maquinarede", conexao);
    // Serves a search by serial number, with or without the code. A search by the code alone
    // cannot use it, as maquina is its second column.
    CriarIndices(TipoBancoRede, "maquinarede", "NumeroSerieMaquina", "NumeroSerie,maquina");
    // The index step reads through the pointer without testing it, so a null connection has to be
    // replaced here.
    CriarIndiceMaquinaUnica(conexao ? conexao : &QvDbGlobal().Rede);
}

// Adds the unique index on Maquina if it is absent and no code is repeated. Expects a connection
// that is not null. Since it runs after each creation, the index is added on the first run after
// the extra registrations are gone.
void TGenericoDb::CriarIndiceMaquinaUnica(Connection* conexao)
{
    // One code, one computer: two workstations taking the same free code at once must not both
    // register it. Codes already given twice keep working until someone deletes the extra
    // registration; they are written to the activity log each time the table is structured.
    // The catalogue read for this run answers for a table it knows: a table just made has the
    // index or not as its create statement said, and no row to repeat a code.
    const std::optional<CatalogueTable> sabida = TabelaSabida(*conexao, "maquinarede");
    // If the catalogue knows the table, its answer saves a query; otherwise the server is asked.
    // Finding the index ends the routine, as adding it a second time would be an error.
    if (sabida ? sabida->hasIndex("MaquinaUnica")
               : PrimeiroCampoSql("select count(*) from information_schema.statistics where table_schema="
                                  "database() and table_name='maquinarede' and index_name='MaquinaUnica'",
                                  conexao)
                         .toInt() > 0)
        return;
    // Lists the codes held by more than one row: 01, 02, 02, 05, 05 gives "02, 05". The query is
    // left out if the catalogue knows the table has no rows. Null codes do not show up, as
    // group_concat skips them, and a unique index in MySQL admits several nulls as well.
    const QString repetidas =
        sabida && SchemaCatalogue::knownWithoutRows(*conexao, "maquinarede")
            ? QString()
            : PrimeiroCampoSql("select group_concat(maquina order by maquina separator ', ') from (select "
                               "maquina from maquinarede group by maquina having count(*)>1) repetidas",
                               conexao);
    // With repeated codes the alter below would be refused, so the routine names them in the log
    // and leaves the table usable without the index.
    if (!repetidas.isEmpty()) {
        GravarLog("Erro", "maquinarede: máquinas registradas mais de uma vez [" + repetidas +
                              "]; exclua os registros a mais em Utilitários + Máquina.");
        return;
    }
    // The catalogue is told just when the alter succeeded and the table was known to it. Without
    // that note, a later step of the same run would still believe the index is absent.
    if (ExecutaSql("alter table maquinarede add unique index MaquinaUnica (Maquina)", conexao) && sabida)
        NotarIndiceAdicionado(*conexao, "maquinarede", *sabida, "MaquinaUnica", "Maquina");
}

// Creates the list of this computer's own codes in the local database, so it is there even when it
// differs from what the network registry says.
void TGenericoDb::CriaMaq(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"numero", "varchar", "2"},
    });
    // The search and the insert below need the table. They are skipped while CodigoMaquina is
    // empty, which is the case before a code has been chosen, and a code already listed is not
    // added again.
    CriaArquivoSql(TipoBancoLocal, "maq", conexao);
    // A row per code this machine has had: a code chosen later adds its row and the old one stays.
    if (!CodigoMaquina.isEmpty() &&
        BuscarCampo2("maq", &QvDbGlobal().Local, "numero", CodigoMaquina, "numero").isEmpty())
        ExecutaSqlLocal("insert into maq (numero) VALUES (" + ColocarAspas(CodigoMaquina) + ")");
}

void TGenericoDb::CriaLocEmpresaFtp(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "15"},
    });
    // Kept in the local database like maq, so the list of companies belongs to the workstation and
    // is not shared. It starts empty.
    CriaArquivoSql(TipoBancoLocal, "empresaftp", conexao);
}

// An FTP account of the shop. No account is seeded: the program carries no credentials of
// anyone's server, and a row written on every call would only pile up copies.
void TGenericoDb::CriaDadosFtp(Connection* conexao)
{
    // The one list here without a Recno column. Code that finds rows by Recno, as it can in the
    // other tables, does not work on this one.
    DeclararColunas({
        {"FtpHost", "varchar", "40"},
        {"FtpUser", "varchar", "60"},
        {"FtpSenha", "varchar", "30"},
    });
    // Names FtpHost as an extra argument, since there is no Recno to go by. The column must stay
    // in the list above under the same name.
    CriaArquivoSql(TipoBancoRede, "dadosftp", conexao, "FtpHost");
}

void TGenericoDb::CriaMigraTxt(Connection* conexao)
{
    // One blob for each of three registries: stock, client and supplier. A blob holds up to 65,535
    // bytes, so longer text does not fit.
    DeclararColunas({
        {"Recno", "int"},
        {"Estoque", "blob"},
        {"Cliente", "blob"},
        {"fornecedor", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "migratxt", conexao);
}

void TGenericoDb::CriaTempo(Connection* conexao)
{
    // inicio is a datetime but fim is a text of 30 characters. Comparing or subtracting the two
    // needs a conversion first; duracao is a number of its own and is not worked out by the table.
    DeclararColunas({
        {"Recno", "int"},
        {"Tarefa", "varchar", "45"},
        {"datahora", "datetime"},
        {"inicio", "datetime"},
        {"fim", "varchar", "30"},
        {"duracao", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "tempo", conexao);
}

void TGenericoDb::CriaMaster(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "master", conexao);
    // Serves searches and sorting by descricao, which is the one column here besides Recno.
    CriarIndices(TipoBancoRede, "master", "MasterDescricao", "descricao");
}

void TGenericoDb::CriaRandomico(Connection* conexao)
{
    // numero and segundos are texts despite what they hold, so they sort as text: "10" comes
    // before "9".
    DeclararColunas({
        {"Recno", "int"},
        {"numero", "varchar", "10"},
        {"datahora", "datetime"},
        {"segundos", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "randomico", conexao);
    // Both indexes are over text columns. Compare them with quoted values: against a bare number
    // MySQL converts the column row by row and cannot use the index.
    CriarIndices(TipoBancoRede, "randomico", "numero", "numero");
    CriarIndices(TipoBancoRede, "randomico", "segundos", "segundos");
}

// The free numbers handed out to registries whose code the user may type, held until the
// registry's own row carries them, so that two workstations are never given the same one.
void TGenericoDb::CriaNumeroLivre(Connection* conexao)
{
    // A held number is identified by table, column and number together, because the same number
    // may be free in one registry and taken in another. numero is text, as the codes can be typed.
    // datahora records a time with the number.
    DeclararColunas({
        {"Recno", "int"},
        {"tabela", "varchar", "60"},
        {"coluna", "varchar", "60"},
        {"numero", "varchar", "20"},
        {"datahora", "datetime"},
    });
    CriaArquivoSql(TipoBancoRede, "numerolivre", conexao);
    // Starts with tabela and coluna, so it serves both the list of numbers held for one registry
    // and the question whether a given number is among them.
    CriarIndices(TipoBancoRede, "numerolivre", "tabelacoluna", "tabela,coluna,numero");
}

// Makes the routines available by name. Helpers such as PreencherPadroesConfigGeral,
// CriarLinhasCfBlob and CriarIndiceMaquinaUnica are left out on purpose of the list's role: they
// are steps of a listed routine and expect its table to exist.
std::span<const RotinaTabela> RotinasTabelasConfiguracao()
{
    // Static, since the returned span points into this array. CriaConfigVersao belongs to the
    // object that QvDbGlobal returns, so a small function without captures fetches that object
    // when called; the last entry is a free function. The names are texts of their own and must be
    // changed by hand if a routine is renamed.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaConfigGeral", &TGenericoDb::CriaConfigGeral},
        {"CriaCfBlob", &TGenericoDb::CriaCfBlob},
        {"CriaContador", &TGenericoDb::CriaContador},
        {"CriaConfigFiscal", &TGenericoDb::CriaConfigFiscal},
        {"CriaZuvizoRureriv", &TGenericoDb::CriaZuvizoRureriv},
        {"CriaConfigProducao", &TGenericoDb::CriaConfigProducao},
        {"CriaConfigOficina", &TGenericoDb::CriaConfigOficina},
        {"CriaConfigTablet", &TGenericoDb::CriaConfigTablet},
        {"CriaConfigSindicato", &TGenericoDb::CriaConfigSindicato},
        {"CriaConfigVantos", &TGenericoDb::CriaConfigVantos},
        {"CriaConfigPramvex", &TGenericoDb::CriaConfigPramvex},
        {"CriaConfigDolmex", &TGenericoDb::CriaConfigDolmex},
        {"CriaMaquinaRede", &TGenericoDb::CriaMaquinaRede},
        {"CriaMaq", &TGenericoDb::CriaMaq},
        {"CriaLocEmpresaFtp", &TGenericoDb::CriaLocEmpresaFtp},
        {"CriaDadosFtp", &TGenericoDb::CriaDadosFtp},
        {"CriaMigraTxt", &TGenericoDb::CriaMigraTxt},
        {"CriaTempo", &TGenericoDb::CriaTempo},
        {"CriaMaster", &TGenericoDb::CriaMaster},
        {"CriaRandomico", &TGenericoDb::CriaRandomico},
        {"CriaNumeroLivre", &TGenericoDb::CriaNumeroLivre},
        {"CriaConfigVersao", [](Connection* conexao) { QvDbGlobal().CriaConfigVersao(conexao); }},
        {"CriarConfiguracaoBalcao", CriarConfiguracaoBalcao},
    };
    return rotinas;
}
