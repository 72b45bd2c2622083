// Company, user and staff tables: the companies of the installation, the staff and users
// with their sessions and rights rows, and the small staff and production lookups.
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/grupos_colunas.h"
#include "schema/table_registry.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include <iterator>
#include <optional>
#include <vector>

namespace {

// The maker's support address in the default staff rows.
const QString EmailSuporte = QStringLiteral("suporte@zefra.com.br");

// Joins a one-column insert as text. Only the value goes through ColocarAspas; the table and
// column names are put in as they stand, so callers pass fixed names. InsercaoDeValor("setor",
// "descricao", "Diretoria") gives insert into setor (descricao) VALUES followed by the quoted
// Diretoria. SemearValores uses it for first rows and CriaFuncao for roles taken from the staff
// table.
QString InsercaoDeValor(const QString& tabela, const QString& coluna, const QString& valor)
{
    return "insert into " + tabela + " (" + coluna + ") VALUES (" + ColocarAspas(valor) + ")";
}

// The first rows of an empty table, one value of the column each, whole or not at all where the
// table takes them in one unit of work (a start stopped among them would leave the table with
// some, and the next one, finding it not empty, would never write the rest).
void SemearValores(const QString& tabela, const QString& coluna, const QStringList& valores)
{
    // The statements are all built before the first one runs, in the order of the list, so
    // SemearTabelaVazia gets the whole set and can treat it as one unit.
    QStringList insercoes;
    for (const QString& valor : valores)
        insercoes << InsercaoDeValor(tabela, coluna, valor);
    // The test for an empty table is left to SemearTabelaVazia, so callers can run this at every
    // start: a table that already has rows gets nothing, even if its rows differ from the list.
    SemearTabelaVazia(tabela, "recno", insercoes, false);
}

// The ten one-character settings columns of a company that start from the network setting
// of the same name.
const char* const ConfiguracoesEmpresa[] = {"atividadenfeipibaseicms", "nfebasecalculocomfrete",
                                            "nfeobservacaopadrao",     "nfedestacaricmsnormal",
                                            "nfebasecalculocomipi",    "calcularicmsretido",
                                            "calcularreducaoicmscpf",  "empresasimplesnacional",
                                            "icmsvendaestadocliente",  "usarformulapersonalizadaicm"};

} // namespace

// Creates or completes the company table, then brings its rows to a usable state. The order
// matters: the table first, then its indexes, then the first company if there is none, then the
// repairs that fill ids and blanks, and last the copy of the network settings. Apart from the
// seeding, each step runs on every call and is written to touch just the rows that still lack a
// value, so repeated calls leave chosen values alone.
void TGenericoDb::CriaEmpresa(Connection* conexao)
{
    // The column list is handed over here and not passed to CriaArquivoSql, which gets only the
    // table name and the connection. The declaration must therefore come directly before the
    // creation it belongs to, with no other table declared in between. The 15 characters of
    // Descricao match the Empresa columns of vendedor, vendedorcom and usuario and the empresa
    // column of departamento; a change of width has to be made in all of them.
    DeclararColunas({
        {"Recno", "int"},
        {"Ativo", "varchar", "1"},
        {"id_Empresa", "int"},
        {"Descricao", "varchar", "15"},
        {"NumeroVenda", "int"},
        {"NumeroCompra", "int"},
        {"NumeroCompraConsignada", "int"},
        {"NumeroOrcamento", "int"},
        {"NumeroOrcamentoCancelado", "int"},
        {"NumeroOrdemServico", "int"},
        {"NumeroEntradaInterna", "int"},
        {"NumeroSaidaInterna", "int"},
        {"NumeroPedido", "int"},
        {"NumeroFrete", "int"},
        {"NumeroCobranca", "int"},
        {"NumeroPrePedido", "int"},
        {"NumeroPedidoFornecedor", "int"},
        {"numeroDevolucaoFornecedor", "int"},
        {"NumeroRateio", "int"},
        {"NumeroReserva", "int"},
        {"NumeroReservaCancelada", "int"},
        {"NumeroRateioAutomatico", "int"},
        {"NumeroDistribuir", "int"},
        {"NumeroConsumo", "int"},
        {"NumeroParlenk", "int"},
        {"NumeroSeletor", "int"},
        {"NumeroBens", "int"},
        {"NumeroNumDocumento", "int"},
        {"NumeroProducao", "int"},
        {"NumeroVendaCancelada", "int"},
        {"numerovendaconsignada", "int"},
        {"NumeroDevolucaoCliente", "int"},
        {"numerogradeentrada", "int"},
        {"numerogradesaida", "int"},
        {"Numeroperda", "int"},
        {"NumeroAtendimento", "int"},
        {"NumeroTransporte", "int"},
        {"NumeroPesquisa", "int"},
        {"NumeroDolmex", "int"},
        {"NumeroDevolucaoConsignacao", "int"},
        {"NumeroExpedicao", "int"},
        {"NumeroProducaoOrcamento", "int"},
        {"NumeroProducaoOrcamentoCancelado", "int"},
        {"NumeroDoc", "int"},
        {"NumeroPrevenda", "bigint"},
        {"NumeroDav", "bigint"},
        {"NumNotaFiscal", "int"},
        {"NumNotaFiscalServico", "int"},
        {"NumNotaFiscalEletronica", "int"},
        {"NumNotaFiscalEletronicaServico", "int"},
        {"NumNotaFiscalConsumidorEletronica", "int"},
        {"NfceToken", "varchar", "36"},
        {"NfceCSC", "varchar", "36"},
        {"NfceQrcode", "varchar", "10"},
        {"serienotafiscal", "varchar", "5"},
        {"NumeroLocacao", "int"},
        {"NumeroTeste", "int"},
        {"NumeroRps", "int"},
        {"NumeroProjeto", "int"},
        {"crt", "varchar", "1"},
        {"teste", "int"},
        {"desktopaerovo", "int"},
        {"webproducao", "int"},
        {"webteste", "int"},
        {"codigomerial", "varchar", "7"},
        {"Fantasia", "varchar", "60"},
        {"Cidade", "varchar", "40"},
        {"CNPJ", "varchar", "30"},
        {"CGA", "varchar", "30"},
        {"InscricaoEstadual", "varchar", "30"},
        {"RazaoSocial", "varchar", "60"},
        {"SiglaEstado", "varchar", "2"},
        {"FaxEstado", "varchar", "20"},
        {"CodigoConvenio", "varchar", "1"},
        {"CodigoNatureza", "varchar", "1"},
        {"CodigoArquivo", "varchar", "1"},
        {"CodigoCnae", "varchar", "7"},
        {"Endereco", "varchar", "100"},
        {"Numero", "varchar", "5"},
        {"Complemento", "varchar", "22"},
        {"Bairro", "varchar", "15"},
        {"Cep", "varchar", "10"},
        {"Contato", "varchar", "28"},
        {"Telefone", "varchar", "20"},
        {"Serial", "varchar", "20"},
        {"NumeroSequencial", "varchar", "3"},
        {"Logomarca", "longblob"},
        {"InscricaoMunicipal", "varchar", "20"},
        {"ifood_user", "varchar", "40"},
        // The service passwords are kept encrypted, longer than typed (certificado_empresa.h).
        {"ifood_pass", "varchar", "255"},
        // The company's A1 certificate file and its password, kept encrypted (certificado_empresa.h).
        {"certificadoarquivo", "varchar", "255"},
        {"certificadosenha", "varchar", "255"},
        {"farmaciausuario", "varchar", "20"},
        {"farmaciasenha", "varchar", "255"},
        {"farmaciaambiente", "varchar", "15"},
        {"farmaciapagamento", "varchar", "30"},
        {"NumMDFe", "int"},
        {"seriemdfe", "varchar", "5"},
        {"NumCTe", "int"},
        {"rntrc", "varchar", "15"},
        {"seriecte", "varchar", "5"},
        {"suframa", "varchar", "12"},
        {"SpedIdentificacaoEstabelecimento", "varchar", "60"},
        {ColunasContadorSped},
        {"spedcod_cta", "varchar", "60"},
        {"EmpresaNomeCompleto", "varchar", "50"},
        {"VendaMensagem", "varchar", "90"},
        {"VendaDados", "varchar", "90"},
        {"RelacaoAtividadeIpiBaseIcms", "blob", "1"},
        {"atividadenfeipibaseicms", "char", "1"},
        {"nfebasecalculocomfrete", "char", "1"},
        {"nfeobservacaopadrao", "char", "1"},
        {"nfedestacaricmsnormal", "char", "1"},
        {"nfebasecalculocomipi", "char", "1"},
        {"nfebasecalculocomacrescimo", "char", "1"},
        {"calcularicmsretido", "char", "1"},
        {"calcularreducaoicmscpf", "char", "1"},
        {"empresasimplesnacional", "char", "1"},
        {"icmsvendaestadocliente", "char", "1"},
        {"usarformulapersonalizadaicm", "char", "1"},
        {"nfecalcimportacaoalternativo", "char", "1"},
        {"regimesimplesnormal", "char", "1"},
        {"spedfiscIND_EXP", "varchar", "2"},
        {"spedfiscIND_CCRF", "varchar", "2"},
        {"spedfiscIND_COMB", "varchar", "2"},
        {"spedfiscIND_USINA", "varchar", "2"},
        {"spedfiscIND_VA", "varchar", "2"},
        {"spedfiscIND_EE", "varchar", "2"},
        {"spedfiscIND_CART", "varchar", "2"},
        {"spedfiscIND_FORM", "varchar", "2"},
        {"spedfiscIND_AER", "varchar", "2"},
        {"spedfiscIND_GIAF1", "varchar", "2"},
        {"spedfiscIND_GIAF3", "varchar", "2"},
        {"spedfiscIND_GIAF4", "varchar", "2"},
        {"nfseNatureza", "varchar", "50"},
        {"nfseRegime", "varchar", "50"},
        {"nfseTipo", "varchar", "50"},
        {"nfseIncentivo", "varchar", "10"},
        {"nfseIss", "varchar", "20"},
        {"nfseCodigo", "varchar", "20"},
        {"nfseEmail", "varchar", "1"},
        {"nfseNomeCertificado", "varchar", "200"},
        {"nfseNomePrestadorLogo", "varchar", "200"},
        {"nfseAmbiente", "varchar", "1"},
        {"nfseTipoEnvio", "varchar", "1"},
        {"nfseImpressao", "varchar", "1"},
        {"nfseCredenciais", "varchar", "2000"},
        {"MigracaoIniNfe", "char", "1"},
        {"nfeMargemEsquerda", "double", "5,2"},
        {"nfeMargemDireita", "double", "5,2"},
        {"nfevisualizar", "char", "1"},
        {"nfedescdetalhadainfoadc", "char", "1"},
        {"nfeenvianumpedido", "char", "1"},
        {"nfeCasasDecimaisQtde", "int"},
        {"nfeCasasDecimaisValor", "int"},
        {"NfeNadaQtdeTransportadora", "char", "1"},
        {"nfeLocalGravacaoHd", "varchar", "150"},
        {"NfeAjusteAguardaRetorno", "char", "1"},
        {"nfeAguardarReenviar", "int"},
        {"nfeTentativasReenviar", "int"},
        {"nfeIntervaloTentativasReenviar", "int"},
    });
    // Must come before everything below: the indexes, the seeding and the updates all name columns
    // declared above, and on an older table some of those may only be added by this call.
    CriaArquivoSql(TipoBancoRede, "empresa", conexao);
    // The column is written in lower case here and as Descricao in the declaration. MySQL compares
    // column and index names without regard to case, so both mean the same column. Table names can
    // be case sensitive on some servers, which is why they need one spelling throughout.
    CriarIndices(TipoBancoRede, "empresa", "descricao", "descricao");
    // Other code can look a company up by this id, which is a copy of recno only for rows that had
    // none; see the update further down.
    CriarIndices(TipoBancoRede, "empresa", "id_Empresa", "id_Empresa");

    if (TabelaVazia("empresa")) {
        // Only the name and the active flag are given. The id, the QR code version and the ten
        // settings columns stay null here and are filled by the later steps of this method, which
        // is why those steps come after the seeding.
        const QString insercao = "insert into empresa (descricao,ativo) VALUES (" + ColocarAspas("Empresa") +
                                 "," + ColocarAspas("S") + ")";
        // There is no where clause: the statement touches every company, which is right only
        // because it runs when the table was just found empty and the one row is the company
        // inserted before it. The left margin of -1 is a real value, as the column is a signed
        // double. Used anywhere else, this text would reset the NF-e choices of all companies.
        const QString padroes =
            "update empresa set NFeMargemDireita=0,NFeMargemEsquerda=-1,NFeVisualizar=" + ColocarAspas("F") +
            ",nfedescdetalhadainfoadc=" + ColocarAspas("F") + ",nfeenvianumpedido=" + ColocarAspas("F") +
            ",nfeCasasDecimaisQtde=0,nfeCasasDecimaisValor=2,nfeLocalGravacaoHd=" +
            ColocarAspas(CaminhoSistema("nfe")) + ",NfeNadaQtdeTransportadora=" + ColocarAspas("F") +
            ",NfeAjusteAguardaRetorno=" + ColocarAspas("F") +
            ",nfeAguardarReenviar=0,nfeTentativasReenviar=5,nfeIntervaloTentativasReenviar=0,"
            "MigracaoIniNfe=" +
            ColocarAspas("N");
        // The first company and its NF-e defaults go in one unit of work: a start stopped between
        // them would leave a company the next start, finding the table not empty, never completes.
        // Where the unit is refused they go as ever, one by one, the refusal shown.
        const auto escrever = [&] {
            // The insert has to run before the defaults: an update on a table without rows
            // succeeds and changes nothing, so in the other order the new company would keep null
            // in all these columns.
            ExecutaSql(insercao);
            ExecutaSql(padroes, nullptr, true);
        };
        // The second test of the table guards against a double company. If the unit reports
        // failure and the table is still empty, the two statements are run directly; if a company
        // is there by now, say because another workstation seeded it meanwhile, the right side is
        // false and nothing is written again. On success the && stops before the table is read at
        // all.
        if (!SemearNumaUnidade(escrever) && TabelaVazia("empresa"))
            escrever();
        // The local settings table carries the machine code in its name, so a code of 01 would
        // give configgrl01. The value is the same literal as the description of the company just
        // inserted; the two must stay equal for this machine to point at an existing company.
        ExecutaSqlLocal("update configgrl" + CodigoMaquina + " set empresalocal=" + ColocarAspas("Empresa"));
        // Set only on the path where this call found no company, so the flag tells a first start
        // from an ordinary one.
        EmpresaSemeadaPendente = true;
    }

    // Gives an id to rows inserted without one, the seeded company included: a row with recno 1
    // gets id 1. Ids that are neither null nor zero are kept, since other tables may already refer
    // to them.
    ExecutaSql("update empresa set id_empresa=recno where id_empresa is null or id_empresa=0");
    // Blank means active: only null and empty are changed, so a company marked with another value
    // stays as it was set.
    ExecutaSql("update empresa set Ativo=" + ColocarAspas("S") +
               " where (Ativo is null) or (Ativo=" + ColocarAspas("") + ")");
    // The text is stored in a column of 10 characters and takes 8 of them; a longer wording would
    // need a wider column in the declaration above.
    ExecutaSql("update empresa set NfceQrcode=" + ColocarAspas("Versão 3") +
               " where (NfceQrcode is null) or (NfceQrcode=" + ColocarAspas("") + ")");
    // The copy that follows reads network settings, so the general settings table has to exist
    // first. Looking for its recno column serves as the test for the table, and the creation
    // routine is called only if that column is not found.
    if (!ExisteFieldMySql(&QvDbGlobal().Rede, "configgeral", "recno"))
        CriaConfigGeral();
    CopiarConfiguracoesParaEmpresa();
}

namespace {

// Which of the settings columns some company still has null, read in one statement; nothing when
// that reading fails (a column not there yet, say), and each is then asked on its own.
std::optional<std::vector<bool>> ConfiguracoesQueFaltam()
{
    // The one statement asks all ten questions at once. In MySQL the test for null yields 1 or 0,
    // and max over the companies gives 1 as soon as one company has null. With two companies, one
    // holding T and the other null, the values are 0 and 1 and the result is 1.
    Connection& rede = QvDbGlobal().Rede;
    // Inside a unit of work a failed read would end the unit.
    if (rede.inTransaction())
        return std::nullopt;
    // The expressions are added in the order of ConfiguracoesEmpresa, and the caller reads the
    // answer by position. Any change of order or any filter here would attach answers to the wrong
    // columns.
    QStringList colunas;
    for (const char* nome : ConfiguracoesEmpresa)
        colunas << "max(" + QString::fromLatin1(nome) + " is null)";
    // A database error is expected here and not passed on: one unknown column makes the whole
    // statement fail, and the caller then falls back to a query for each column.
    try {
        rede.connect();
        const ResultSet r = rede.query("select " + colunas.join(',') + " from empresa");
        // A select made of aggregates without grouping returns exactly one row, even for an empty
        // table. Any other shape counts as no answer, so that the indexing by position in the
        // caller cannot run past the end.
        if (r.rows.size() != 1 || r.rows.front().size() != std::size(ConfiguracoesEmpresa))
            return std::nullopt;
        std::vector<bool> faltam;
        // A null cell is read as empty text and so as not lacking. That is what max gives over no
        // rows at all; the caller has already left in that case, as there is no company to update.
        for (const auto& celula : r.rows.front())
            faltam.push_back(celula.value_or(QString()) == QLatin1String("1"));
        return faltam;
    } catch (const SqlError&) {
        return std::nullopt;
    }
}

} // namespace

// Fills the ten settings columns of companies that have no value yet from the network settings of
// the same name. It first finds out which columns need it, with one query if possible and
// otherwise one for each column, then updates just those. On a normal start with everything filled
// it costs the check for an empty table and one read, with no update.
void TGenericoDb::CopiarConfiguracoesParaEmpresa()
{
    if (TabelaVazia("empresa"))
        return;
    // Each update below writes its own column alone: what the one reading found of every other
    // column still stands when its turn comes. The network settings of the columns found lacking
    // are read together too.
    const std::optional<std::vector<bool>> faltam = ConfiguracoesQueFaltam();
    // Stays empty in two cases: nothing is lacking, or the joint reading failed and it is not
    // known what is lacking. The condition on faltam in the loop keeps the missing answer from
    // being dereferenced.
    QStringList aLer;
    for (size_t i = 0; faltam && i < faltam->size(); ++i)
        if ((*faltam)[i])
            aLer << QString::fromLatin1(ConfiguracoesEmpresa[i]);
    // Kept as a named local so that it lives until the method ends, through the loop in which
    // ConfigAtiva asks for the same names. A temporary would be destroyed at the end of this
    // statement, before the first question.
    const LeituraConfigRede configuracoes(aLer);
    for (size_t i = 0; i < std::size(ConfiguracoesEmpresa); ++i) {
        const QString coluna = QString::fromLatin1(ConfiguracoesEmpresa[i]);
        // Starts as false and becomes true only on a definite answer, so a column about which
        // nothing could be learned is left alone.
        bool falta = false;
        if (faltam) {
            falta = (*faltam)[i];
        } else {
            Dataset q(&QvDbGlobal().Rede);
            // Both parts are needed: a query that cannot be opened, for instance because the
            // column does not exist, gives false and the column is skipped, while an opened query
            // says by having rows that some company lacks the value. The update would fail on a
            // missing column too.
            falta =
                AbrirSql(q, &QvDbGlobal().Rede, "select recno from empresa where " + coluna + " is null") &&
                !q.isEmpty();
            q.close();
        }
        // Past this point the column gets T or F according to ConfigAtiva, which fits the one
        // character declared for these columns. For example, with nfebasecalculocomipi off in the
        // network settings, a company with null there gets F and one holding T keeps it.
        if (!falta)
            continue;
        // Only the companies still without a value take the network setting: a company that
        // already chose keeps its choice.
        ExecutaSql("update empresa set " + coluna + "=" + ColocarAspas(ConfigAtiva(coluna) ? "T" : "F") +
                   " where " + coluna + " is null or " + coluna + "=''");
    }
}

// Builds the staff table and then the rows and tables that lean on it. Seeding comes before the
// numbering, because the inserts give no id_vendedor, and the numbering comes before the cleaning
// of the mobile numbers, which is given id_vendedor to work with. The rights table is created from
// here too if it is not there yet.
void TGenericoDb::CriaVendedor(Connection* conexao)
{
    // Several widths are shared with other tables: Nome has 40 characters like Usuario in usuario
    // and Vendedor in escvendedor, Setor has 30 like setor.descricao, and Tipo has 20 like
    // funcao.descricao. CriaSetor and CriaFuncao compare the last two pairs as text, so a value
    // cut short on one side would no longer match.
    DeclararColunas({
        {"Recno", "int"},
        {"id_vendedor", "int"},
        {"Empresa", "varchar", "15"},
        {"Nome", "varchar", "40"},
        {"Apelido", "varchar", "40"},
        {"Email", "varchar", "100"},
        {"Pix", "varchar", "200"},
        {"EmailConfirmadoquem", "varchar", "40"},
        {"EmailConfirmadoquando", "datetime"},
        {"EmailEmpresa", "varchar", "100"},
        {"Identidade", "varchar", "20"},
        {"CPF", "varchar", "14"},
        {"Pis", "varchar", "15"},
        {"Ctps", "varchar", "19"},
        {"Endereco", "varchar", "150"},
        {"Bairro", "varchar", "30"},
        {"Zona", "varchar", "20"},
        {"CEP", "varchar", "12"},
        {"FoneResidencial", "varchar", "40"},
        {"FoneComercial", "varchar", "40"},
        {"FoneCelular", "varchar", "40"},
        {"Ramal", "varchar", "20"},
        {"admissao", "date"},
        {"Cidade", "varchar", "30"},
        {"Estado", "varchar", "40"},
        {"Aniversario", "date"},
        {"Historico", "varchar", "60"},
        {"Tipo", "varchar", "20"},
        {"Saldo", "double", "16,4"},
        {"Credito", "double", "16,4"},
        {"Codigo", "varchar", "4"},
        {"senha", "varchar", "120"}, // the time-clock password, as a salted hash
        {"dadosbancarios", "varchar", "40"},
        {"demissao", "date"},
        {"Profissao", "varchar", "30"},
        {"DataPeriodico", "date"},
        {"SituacaoSaude", "varchar", "20"},
        {"checadodireitos", "date"},
        {"Percentual", "double", "6,2"},
        {"ValorFixo", "double", "10,2"},
        {"metadiaria", "double", "16,4"},
        {"metasemanal", "double", "16,4"},
        {"metamensal", "double", "16,4"},
        {"Tabletsenha", "varchar", "10"},
        {"Tabletemailrelatorio", "varchar", "100"},
        {"Salario", "double", "16,4"},
        {"ValorHora", "double", "16,4"},
        {"Inss", "double", "16,4"},
        {"Bonificacao", "double", "16,4"},
        {"Alimentacao", "double", "16,4"},
        {"Saude", "double", "16,4"},
        {"dentista", "double", "16,4"},
        {"anuenio", "double", "16,4"},
        {"BonusTecnico", "double", "16,4"},
        {"decimoterceiro", "double", "16,4"},
        {"ferias", "double", "16,4"},
        {"fgts", "double", "16,4"},
        {"transporte", "double", "16,4"},
        {"Foto", "longblob"},
        {"Foto48x48", "blob"},
        {"Foto32x32", "blob"},
        {"Foto22x22", "blob"},
        {"id_setor", "int"},
        {"Setor", "varchar", "30"},
        {"perfil", "blob"},
        {"FeriasInicio", "date"},
        {"FeriasFim", "date"},
        {"ExibirAgendaVisita", "varchar", "1"},
        {"Inclusao", "datetime"},
        {"ParlenkInicioDesativar", "date"},
        {"ParlenkFimDesativar", "date"},
        {"Assinatura", "longblob"},
        {"RegistraPontoEletronico", "varchar", "1"},
        {"SegEntradaturnoum", "time"},
        {"SegSaidaturnoum", "time"},
        {"SegEntradaturnodois", "time"},
        {"SegSaidaturnodois", "time"},
        {"TerEntradaturnoum", "time"},
        {"TerSaidaturnoum", "time"},
        {"TerEntradaturnodois", "time"},
        {"TerSaidaturnodois", "time"},
        {"QuaEntradaturnoum", "time"},
        {"QuaSaidaturnoum", "time"},
        {"QuaEntradaturnodois", "time"},
        {"QuaSaidaturnodois", "time"},
        {"QuiEntradaturnoum", "time"},
        {"QuiSaidaturnoum", "time"},
        {"QuiEntradaturnodois", "time"},
        {"QuiSaidaturnodois", "time"},
        {"SexEntradaturnoum", "time"},
        {"SexSaidaturnoum", "time"},
        {"SexEntradaturnodois", "time"},
        {"SexSaidaturnodois", "time"},
        {"SabEntradaturnoum", "time"},
        {"SabSaidaturnoum", "time"},
        {"SabEntradaturnodois", "time"},
        {"SabSaidaturnodois", "time"},
        {"DomEntradaturnoum", "time"},
        {"DomSaidaturnoum", "time"},
        {"DomEntradaturnodois", "time"},
        {"DomSaidaturnodois", "time"},
        {"observacao", "longblob"},
        {"RdeEmpresaDespesa", "blob"},
        {"RdeEmpresaReceita", "blob"},
        {"Farmaciasenha", "varchar", "20"},
        {"CrfNum", "varchar", "30"},
        {"CrfUf", "varchar", "2"},
        {"DireitoSenha", "varchar", "120"},
        {"TipoUsuario", "varchar", "10"},
        {"Direitos", "longblob"},
        {"LoginRede", "varchar", "30"},
        {"SenhaRede", "varchar", "30"},
        {"Algoritimo", "varchar", "40"},
        {"EmailAssinatura", "varchar", "100"},
        {"Emailusuario", "varchar", "100"},
        {"Emailsenha", "varchar", "100"},
        {"Sexo", "varchar", "1"},
        {"descontopercentual", "double", "10,2"},
        {"HomePage", "longblob"},
        {"SetorParlenk", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "vendedor", conexao);
    CriarIndices(TipoBancoRede, "vendedor", "vendedornome", "nome");
    CriarIndices(TipoBancoRede, "vendedor", "vendedorid", "id_vendedor");
    CriarIndices(TipoBancoRede, "vendedor", "vendedorapelido", "apelido");
    // The company comes first in the index, so it serves a search by company alone or by company
    // and name; a search by name alone needs the separate index on nome above.
    CriarIndices(TipoBancoRede, "vendedor", "vendedorempresanome", "empresa,nome");

    {
        // The two first staff go in whole or not at all where the table takes one unit of work.
        QStringList insercoes;
        // Both rows differ only in name and type; the name fills the name and the nickname.
        for (const auto& [nome, tipo] :
             {std::pair{"Zulmi", "VENDEDOR"}, std::pair{"Zulmi Garçom", "GARÇOM"}}) {
            // The eleven values stand in the order of the eleven columns named in the insert
            // below. The link is by position alone: a column added there needs its value at the
            // same place here. The numbers are given as text, which MySQL converts for the double
            // columns, so the salary becomes 1 and the percentage 2. The first value equals the
            // description of the company seeded in CriaEmpresa.
            const QStringList valores{"Empresa",    nome,       nome, "M",  "1",     "2",
                                      EmailSuporte, "SALVADOR", "BA", tipo, "NORMAL"};
            insercoes
                << "insert into vendedor (empresa,nome,apelido,sexo,salario,percentual,Email,cidade,estado,"
                   "tipo,situacaosaude)   VALUES (" +
                       ListaAspas(valores) + ")";
        }
        // The test for an empty table is made inside this call, so the two statements are built at
        // every start but run only for a table without staff.
        SemearTabelaVazia("vendedor", "recno", insercoes, false);
    }

    // Numbers the seeded staff and any row saved without an id. A row with recno 2 and no id gets
    // 2; an id already given is kept, because sessions, rights and routines refer to staff by it.
    ExecutaSql("update vendedor set id_vendedor=recno where id_vendedor is null or id_vendedor=0");
    // Tests for one column of the rights table rather than for the table alone, so a table without
    // id_cfblob is also sent through its creation routine.
    if (!ExisteFieldMySql(&QvDbGlobal().Rede, "vensenblob", "id_cfblob"))
        CriaVenSenBlob();
    LimparFonesCelulares();
}

// Kept apart from CriaVendedor so that the cleaning can be run without declaring the table again.
// It needs the rows to have their id_vendedor already.
void TGenericoDb::LimparFonesCelulares()
{
    LimparCelulares("vendedor", "id_vendedor", "fonecelular");
}

void TGenericoDb::CriaVisiEmp(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "15"},
        {"Apelido", "varchar", "40"},
    });
    CriaArquivoSql(TipoBancoRede, "visiemp", conexao);
    CriarIndices(TipoBancoRede, "visiemp", "Descricao", "Descricao");
    CriarIndices(TipoBancoRede, "visiemp", "Apelido", "Apelido");
}

void TGenericoDb::CriaVendedorCom(Connection* conexao)
{
    // In MySQL a double of 5,2 holds five digits, two of them decimals, so ComPer reaches 999.99,
    // while ComVal with 10,2 reaches 99999999.99.
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Codigo", "varchar", "11"},
        {"Nome", "varchar", "40"},
        {"ComPer", "double", "5,2"},
        {"ComVal", "double", "10,2"},
    });
    CriaArquivoSql(TipoBancoRede, "vendedorcom", conexao);
}

void TGenericoDb::CriaVendedorGrupoSalario(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"grupo", "varchar", "30"},
        {"funcao", "longblob"},
        {"salarioinicial", "double", "10,2"},
        {"percentual", "double", "5,2"},
        {"qtdenivel", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "vendedorgruposalario", conexao);
}

void TGenericoDb::CriaEscVendedor(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Vendedor", "varchar", "40"},
        {"Data", "date"},
        {"qtde", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "escvendedor", conexao);
}

namespace {

// Who is logged in where. The access-control screen declares the same table, without the
// log-in time it never reads; declaring never drops a column, so either may run first.
void DeclararUsuario(Connection* conexao, bool comLogin)
{
    // One list serves both callers, so a column added here reaches the session table whichever of
    // them runs. Recno has to stay first, since the loop marks the first column it declares.
    static const Coluna colunas[] = {
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Usuario", "varchar", "40"},
        {"id_vendedor", "int"},
        {"Micro", "varchar", "40"},
        {"serial", "varchar", "80"},
        {"Sistema", "varchar", "60"},
        {"Data", "datetime"},
        {"DataAtividade", "datetime"},
        {"login", "datetime"},
        {"logoff", "datetime"},
        {"Bloqueio", "varchar", "1"},
        {"versao", "varchar", "15"},
        {"setor", "varchar", "30"},
        {"sexo", "varchar", "1"},
        {"Foto", "longblob"},
        {"Foto48x48", "blob"},
        {"Foto32x32", "blob"},
        {"Foto22x22", "blob"},
        {"IdFoto22", "int"},
        {"tipo", "varchar", "20"},
        {"parada", "varchar", "1"},
        {"Maquina", "varchar", "2"},
    };
    bool primeira = true;
    for (const Coluna& c : colunas) {
        // The comparison is exact, including case, so renaming the column to Login in the list
        // would make the short form declare it as well. qstrcmp returns 0 for equal texts.
        if (!comLogin && qstrcmp(c.nome, "login") == 0)
            continue;
        // Columns are added one by one because one of them may have to be left out. The last
        // argument is S for the first column declared and empty for the others. Entries without a
        // size, such as int or datetime, pass an empty size.
        AdicionarCampo(QString::fromUtf8(c.nome), QString::fromUtf8(c.tipo), QString::fromUtf8(c.tamanho),
                       primeira ? QStringLiteral("S") : QString());
        // Reached only for columns really declared, so a skipped entry would not use up the mark
        // of the first one.
        primeira = false;
    }
    // Both variants end in the same table and index. When CriaControleAcesso runs first the table
    // lacks login until CriaUsuario adds it.
    CriaArquivoSql(TipoBancoRede, "usuario", conexao);
    CriarIndices(TipoBancoRede, "usuario", "id_vendedor", "id_vendedor");
}

} // namespace

void TGenericoDb::CriaUsuario(Connection* conexao)
{
    DeclararUsuario(conexao, true);
}

void TGenericoDb::CriaControleAcesso(Connection* conexao)
{
    DeclararUsuario(conexao, false);
}

void TGenericoDb::CriaUsuTmp(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Usuario", "varchar", "40"},
        {"Data", "datetime"},
        {"DataAtividade", "datetime"},
        {"status", "varchar", "1"},
        {"setor", "varchar", "30"},
        {"Foto", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "usutmp", conexao);
    CriarIndices(TipoBancoRede, "usutmp", "Usuario", "Usuario");
}

namespace {

// A user's (or a reseller's) rights, one row per entry of the master list; the two tables
// differ only in their index names, which the reseller's carry with a "Revenda" prefix.
void DeclararLinhasDireitos(const QString& tabela, const QString& prefixoIndices, Connection* conexao)
{
    // Four text columns hold the path of an entry and nome its name; the rows of different users
    // are told apart by id_vendedor. The 100 and three times 170 characters of the path are
    // indexed together below, 610 in all, so widening them also lengthens the index key, for which
    // the database has a limit.
    DeclararColunas({
        {"Recno", "int"},
        {"id_cfblob", "int"},
        {"id_vendedor", "int"},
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
    CriaArquivoSql(TipoBancoRede, tabela, conexao);
    // With an empty prefix the index is called id_cfblob, with Revenda it becomes
    // Revendaid_cfblob. The prefix is part of the names of existing indexes, so changing it would
    // make new ones beside the old.
    CriarIndices(TipoBancoRede, tabela, prefixoIndices + "id_cfblob", "id_cfblob");
    // Starting with id_vendedor, this index finds all the rights of one user and also a single
    // named right of that user without reading the rest.
    CriarIndices(TipoBancoRede, tabela, prefixoIndices + "id_vendedor", "id_vendedor,nome");
    CriarIndices(TipoBancoRede, tabela, prefixoIndices + "cfblobnome", "nome");
    CriarIndices(TipoBancoRede, tabela, prefixoIndices + "cfblobTot",
                 "principal,secundario,terciario,quaternario");
}

} // namespace

void TGenericoDb::CriaVenSenBlob(Connection* conexao)
{
    DeclararLinhasDireitos("vensenblob", {}, conexao);
}

void TGenericoDb::CriaRevSenBlob(Connection* conexao)
{
    DeclararLinhasDireitos("revsenblob", "Revenda", conexao);
}

void TGenericoDb::CriaSenhaPerfil(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_funcao", "int"},
        {"Tipo", "varchar", "20"},
        {"Direitos", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "senhaperfil", conexao);
    CriarIndices(TipoBancoRede, "senhaperfil", "senhatipo", "tipo");
}

// Creates the roles table, seeds the usual roles and then adds the staff types that have no role
// yet. The seeding must come before the additions: a role added first would make the table not
// empty, and the fixed list would never be written. The numbering comes last so that it covers the
// rows from both sources.
void TGenericoDb::CriaFuncao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_funcao", "int"},
        {"descricao", "varchar", "20"},
        {"responsabilidade", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "funcao", conexao);
    SemearValores("funcao", "descricao",
                  {"COMPRADOR", "VENDEDOR", "REVENDEDOR", "MÃO DE OBRA", "FUNCIONÁRIO", "GARÇOM"});

    // Every staff type in use is also a role.
    Dataset tipos(&QvDbGlobal().Rede);
    // If the staff table cannot be read, the loop is skipped and the method goes on to number the
    // roles it has. The inserts inside the loop go to funcao, not to the table being read, so they
    // do not change the set of types.
    if (AbrirSql(tipos, &QvDbGlobal().Rede, "select distinct tipo from vendedor "))
        for (tipos.first(); !tipos.eof(); tipos.next()) {
            const QString tipo = tipos.fieldByName("tipo").asString();
            // Asks for the recno of a role with this description, and an empty answer means there
            // is none. GARÇOM is in the seeded list, so a waiter in the staff table adds nothing,
            // while a type such as MOTORISTA would be inserted once. Blank types are skipped so
            // that no role without a name arises.
            if (!tipo.isEmpty() &&
                BuscarCampo("funcao", &QvDbGlobal().Rede, "descricao", tipo, "recno").isEmpty())
                ExecutaSql(InsercaoDeValor("funcao", "descricao", tipo));
        }
    tipos.close();
    // Neither the seeding nor the loop gives an id_funcao, so new roles take their recno here; ids
    // already set are kept.
    ExecutaSql("update funcao set id_funcao=recno where id_funcao=0 or id_funcao is null");
}

// Creates the sectors and then links the staff to them. The staff table must exist with its setor
// and id_setor columns, which CriaVendedor declares, because the last statement updates it.
void TGenericoDb::CriaSetor(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
        {"telefones", "varchar", "40"},
        {"missao", "longblob"},
        {"id_departamento", "int"},
        {"id_Responsavel", "int"},
        {"id_substituto", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "setor", conexao);
    SemearValores("setor", "descricao", {"Financeiro", "Administração", "Diretoria"});
    // Runs after the seeding so that the first sectors can be matched too. The match is by the
    // sector's text: a member of staff with Financeiro gets the recno of that sector. The inner
    // join leaves out staff whose text fits no sector, and their id_setor stays as it was. It is
    // repeated at every call, so a sector renamed or added later is linked then.
    ExecutaSql("update vendedor inner join setor on vendedor.setor=setor.descricao set "
               "vendedor.id_setor=setor.recno");
}

void TGenericoDb::CriaDepartamento(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"empresa", "varchar", "15"},
        {"descricao", "varchar", "30"},
        {"missao", "longblob"},
        {"id_substituto", "int"},
        {"id_Responsavel", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "departamento", conexao);
}

void TGenericoDb::CriaRotina(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
        {"procedimento", "longblob"},
        {"id_Responsavel", "int"},
        {"id_substituto", "int"},
        {"periodicidade", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "rotina", conexao);
}

void TGenericoDb::CriaVendedorRotina(Connection* conexao)
{
    DeclararColunas({
        {"recno", "int"},
        {"id_vendedor", "int"},
        {"id_rotina", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "vendedorrotina", conexao);
}

void TGenericoDb::CriaVendedorAtividade(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_Vendedor", "int"},
        {"id_atividade", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "vendedoratividade", conexao);
    CriarIndices(TipoBancoRede, "vendedoratividade", "vendedoratividade", "id_Vendedor,id_atividade");
}

void TGenericoDb::CriaPonto(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"usuario", "varchar", "40"},
        {"data", "date"},
        {"Entradaturnoum", "time"},
        {"Saidaturnoum", "time"},
        {"Entradaturnodois", "time"},
        {"Saidaturnodois", "time"},
        {"EntradaPrevistaturnoum", "time"},
        {"SaidaPrevistaturnoum", "time"},
        {"EntradaPrevistaturnodois", "time"},
        {"SaidaPrevistaturnodois", "time"},
        {"CorrecaoEntradaturnoum", "time"},
        {"CorrecaoSaidaturnoum", "time"},
        {"CorrecaoEntradaturnodois", "time"},
        {"CorrecaoSaidaturnodois", "time"},
        {"HoraExtraPrevistainicio", "time"},
        {"HoraExtraPrevistafim", "time"},
        {"motivo", "varchar", "30"},
        {"Ocorrencia", "varchar", "100"},
        {"usuarioocorrencia", "varchar", "15"},
        {"micro", "varchar", "50"},
    });
    CriaArquivoSql(TipoBancoRede, "ponto", conexao);
    // Serves a search by user or by user and day. A search by day alone cannot use it, as the user
    // comes first.
    CriarIndices(TipoBancoRede, "ponto", "usuariodata", "usuario,data");
}

void TGenericoDb::CriaPontoOco(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
        {"objetivo", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "pontooco", conexao);
    CriarIndices(TipoBancoRede, "pontooco", "Descricao", "Descricao");
    SemearValores("pontooco", "descricao", {"Médico", "Dentista", "Greve de Onibus"});
}

void TGenericoDb::CriaOperador(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_operador", "int"},
        {"Operador", "varchar", "30"},
    });
    // A new table is made with its indexes; the calls below then find them there.
    AdicionarIndice("id_operador", "id_operador");
    // These declarations have to precede CriaArquivoSql, like the columns. Their names must equal
    // those given to CriarIndices below; with a different name the later call would not find the
    // index and would make a second one on the same column.
    AdicionarIndice("Operador", "Operador");
    CriaArquivoSql(TipoBancoRede, "operador", conexao);
    // Runs before the calls for the indexes, so on an older table the missing ids are written
    // before id_operador is indexed. On later calls there is normally nothing left to change.
    ExecutaSql("update operador set id_operador=recno where id_operador is null or id_operador=0");
    CriarIndices(TipoBancoRede, "operador", "id_operador", "id_operador");
    CriarIndices(TipoBancoRede, "operador", "Operador", "Operador");
}

void TGenericoDb::CriaMaquina(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_maquina", "int"},
        {"Maquina", "varchar", "30"},
        {"Produtividade", "double", "16,4"},
        {"Relacao", "varchar", "3"},
    });
    // A new table is made with its indexes; the calls below then find them there.
    AdicionarIndice("id_maquina", "id_maquina");
    AdicionarIndice("maquina", "maquina");
    CriaArquivoSql(TipoBancoRede, "maquina", conexao);
    // The same numbering as for the operators: the recno becomes the id where none was given, and
    // existing ids are left alone.
    ExecutaSql("update maquina set id_maquina=recno where id_maquina is null or id_maquina=0");
    CriarIndices(TipoBancoRede, "maquina", "id_maquina", "id_maquina");
    CriarIndices(TipoBancoRede, "maquina", "maquina", "maquina");
}

void TGenericoDb::CriaTipoSer(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "tiposer", conexao);
    CriarIndices(TipoBancoRede, "tiposer", "Descricao", "Descricao");
    // The longest of these words has 10 characters, well inside the 20 of the column. They are
    // written only for an empty table, so a list the users have shortened is not filled up again.
    SemearValores("tiposer", "descricao", {"GARANTIA", "CONTRATO", "REVISÃO", "MANUTENÇÃO"});
}

namespace {

// The scheduled activities of an assistant profile: the Dolmex and the Nucleo tables have the same
// columns but for the name of the profile.
void DeclararPerfilAtividades(const char* colunaNome)
{
    // Only declares; the caller must follow with CriaArquivoSql for its own table before anything
    // else is declared. The given name becomes the second column and must be the one the caller
    // then uses in its index.
    DeclararColunas({
        {"Recno", "int"},
        {colunaNome, "varchar", "40"},
        {"NomeAtividade", "varchar", "70"},
        {"Periodicidade", "varchar", "20"},
        {"HoraExecutar", "datetime"},
        {"Simbolo", "blob"},
        {"ativo", "char", "1"},
        {"SimboloConclusao", "blob"},
        {"DescricaoAtividade", "blob"},
        {"UltimaAtividade", "datetime"},
    });
}

} // namespace

void TGenericoDb::CriaDolmexPerfil(Connection* conexao)
{
    DeclararPerfilAtividades("NomeDolmex");
    CriaArquivoSql(TipoBancoRede, "dolmexperfil", conexao);
    CriarIndices(TipoBancoRede, "dolmexperfil", "NomeDolmex", "NomeDolmex");
}

void TGenericoDb::CriaNucleoPerfil(Connection* conexao)
{
    DeclararPerfilAtividades("NomeNucleo");
    CriaArquivoSql(TipoBancoRede, "nucleoperfil", conexao);
    // One index over the profile name and the activity, so it finds all activities of a profile as
    // well as a single one; dolmexperfil has the profile name alone.
    CriarIndices(TipoBancoRede, "nucleoperfil", "nucleoperfil", "nomenucleo,nomeatividade");
}

void TGenericoDb::CriaCodPass(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_tabela", "int"},
        {"tipo", "varchar", "5"},
        {"xpass", "varchar", "15"},
    });
    CriaArquivoSql(TipoBancoRede, "codpass", conexao);
    CriarIndices(TipoBancoRede, "codpass", "idtabela", "id_tabela");
}

// Gives the registry the routines of this group as pairs of name and method. A new table routine
// has to be added here to be found by its name. Only methods taking a connection fit the list,
// which is why LimparFonesCelulares and CopiarConfiguracoesParaEmpresa are not in it. CriaVendedor
// stands ahead of CriaFuncao and CriaSetor, which read or update the staff table.
std::span<const RotinaTabela> RotinasTabelasEmpresaUsuario()
{
    // Static because the span returned below owns nothing and merely points at this array; an
    // ordinary local array would be gone when the function returns.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaEmpresa", &TGenericoDb::CriaEmpresa},
        {"CriaVendedor", &TGenericoDb::CriaVendedor},
        {"CriaVisiEmp", &TGenericoDb::CriaVisiEmp},
        {"CriaVendedorCom", &TGenericoDb::CriaVendedorCom},
        {"CriaVendedorGrupoSalario", &TGenericoDb::CriaVendedorGrupoSalario},
        {"CriaEscVendedor", &TGenericoDb::CriaEscVendedor},
        {"CriaUsuario", &TGenericoDb::CriaUsuario},
        {"CriaControleAcesso", &TGenericoDb::CriaControleAcesso},
        {"CriaUsuTmp", &TGenericoDb::CriaUsuTmp},
        {"CriaVenSenBlob", &TGenericoDb::CriaVenSenBlob},
        {"CriaRevSenBlob", &TGenericoDb::CriaRevSenBlob},
        {"CriaSenhaPerfil", &TGenericoDb::CriaSenhaPerfil},
        {"CriaFuncao", &TGenericoDb::CriaFuncao},
        {"CriaSetor", &TGenericoDb::CriaSetor},
        {"CriaDepartamento", &TGenericoDb::CriaDepartamento},
        {"CriaRotina", &TGenericoDb::CriaRotina},
        {"CriaVendedorRotina", &TGenericoDb::CriaVendedorRotina},
        {"CriaVendedorAtividade", &TGenericoDb::CriaVendedorAtividade},
        {"CriaPonto", &TGenericoDb::CriaPonto},
        {"CriaPontoOco", &TGenericoDb::CriaPontoOco},
        {"CriaOperador", &TGenericoDb::CriaOperador},
        {"CriaMaquina", &TGenericoDb::CriaMaquina},
        {"CriaTipoSer", &TGenericoDb::CriaTipoSer},
        {"CriaDolmexPerfil", &TGenericoDb::CriaDolmexPerfil},
        {"CriaNucleoPerfil", &TGenericoDb::CriaNucleoPerfil},
        {"CriaCodPass", &TGenericoDb::CriaCodPass},
    };
    return rotinas;
}
