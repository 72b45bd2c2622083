/*
 * Lays out the version table of the network database and, on the local database, this machine's
 * settings table and its table of on/off options. Each routine lists its columns through
 * AdicionarCampo and then names the table in CriaArquivoSql, so those calls must stay together and
 * in that order. For a machine the path is CriaConfigMaq, then EfetivaCriacaoConfigLocal for the
 * settings row, then CriaMaqCfGrlBlob, which may read that row. Default rows are inserted only
 * into a table found empty, so the routines can run again over one in use; a few settings columns
 * are then corrected by updates.
 */
#include "core/config/config_flags.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <array>

namespace {

// One column of a declaration, its three parts being the text handed to AdicionarCampo. They point
// to string literals, so the table below can be constexpr and nothing has to be freed.
struct ColunaConfig
{
    // MySQL compares column names without case, which is why the defaults in
    // EfetivaCriacaoConfigLocal can say "comprimentobarra" for "ComprimentoBarra".
    const char* nome;
    const char* tipo;
    // Text and not a number, since a double takes two figures: "14,4" is 14 digits, 4 of them
    // after the point. Empty for the types declared without a length, such as int, datetime and
    // blob.
    const char* tamanho;
};

// This machine's settings row (configgrl + machine code), in declaration order.
// clang-format off
constexpr ColunaConfig ColunasConfigGrl[] = {
    {"Recno", "int", ""},
    {"id_cfblob", "int", ""},
    {"Maquina", "varchar", "2"},
    {"tamanhocelulaagenda", "varchar", "3"},
    {"GourmetMesaFixa", "varchar", "4"},
    {"GourmetSetor", "varchar", "20"},
    {"GourmetPerfil", "varchar", "20"},
    {"GourmetSubGrupoTela", "varchar", "30"},
    {"MicroTerminal", "varchar", "20"},
    {"MicroTerminalTimeOut", "int", ""},
    {"MicroTerminalQtde", "int", ""},
    {"RefreshMesa", "int", ""},
    {"forcarimpressao", "int", ""},
    {"ImpressoraPadraoLocal", "varchar", "150"},
    {"PreContaPapel", "varchar", "60"},
    {"ImpressoraPadraoPreConta", "varchar", "150"},
    {"ImpressoraPadraoPreContaRede", "varchar", "150"},
    {"MsgPreconta01", "varchar", "48"},
    {"MsgPreconta02", "varchar", "48"},
    {"MsgPreconta03", "varchar", "48"},
    {"ImpressoraPadraoBalcaoGourmet", "varchar", "150"},
    {"TarvelImagemBalcao", "varchar", "200"},
    {"GourmetViasBalcao", "int", ""},
    {"GourmetBalcaoPapel", "varchar", "60"},
    {"MsgBalcao01", "varchar", "48"},
    {"MsgBalcao02", "varchar", "48"},
    {"MsgBalcao03", "varchar", "48"},
    {"VidaImpressoraBoleto", "varchar", "150"},
    {"VidaImpressoraContrato", "varchar", "150"},
    {"VidaImpressoraFatura", "varchar", "150"},
    {"VidaImpressoraCarne", "varchar", "150"},
    {"VidaImpressoraComprovante", "varchar", "150"},
    {"GourmetFastFoodPapel", "varchar", "60"},
    {"ImpressoraPadraoFastFood", "varchar", "150"},
    {"MsgFast01", "varchar", "48"},
    {"MsgFast02", "varchar", "48"},
    {"MsgFast03", "varchar", "48"},
    {"TempoEntrega", "int", ""},
    {"GourmetViasDelivery", "int", ""},
    {"MotoBoyPadrao", "varchar", "40"},
    {"Deliverytipopreco", "varchar", "20"},
    {"DeliveryPapel", "varchar", "60"},
    {"DeliveryModelo", "varchar", "60"},
    {"ImpressoraPadraoDelivery", "varchar", "150"},
    {"MsgDelivery01", "varchar", "48"},
    {"MsgDelivery02", "varchar", "48"},
    {"MsgDelivery03", "varchar", "48"},
    {"FormaPagamentoAssinatura", "varchar", "30"},
    {"portaimpressoramp4000", "varchar", "5"},
    {"MesaPadrao", "varchar", "3"},
    {"CodigoPesagemAutomatico", "varchar", "11"},
    {"ConfiguracaoLocal", "longblob", ""},
    {"DolmexLogin", "varchar", "15"},
    {"DolmexSenha", "varchar", "20"},
    {"PortaFiscal", "int", ""},
    {"Fiscal01", "varchar", "48"},
    {"Fiscal02", "varchar", "48"},
    {"Fiscal03", "varchar", "48"},
    {"MetodoAproximacao", "char", "1"},
    {"IdentificacaoFiscal", "varchar", "100"},
    {"PafVendaPad", "varchar", "1"},
    {"FormaPagamentoTroca", "varchar", "30"},
    {"FormaPagamentoValeTroco", "varchar", "30"},
    {"codigosangria", "varchar", "5"},
    {"codigosuprimento", "varchar", "5"},
    {"caminhoxmlcliente", "varchar", "100"},
    {"caminhoxmlvenda", "varchar", "100"},
    {"otm", "varchar", "1"},
    {"ModeloDAV", "varchar", "30"},
    {"NumeroFabricacao", "varchar", "20"},
    {"Numero_Usuario", "varchar", "20"},
    {"mf_adicional", "varchar", "1"},
    {"Modelo_Ecf", "varchar", "20"},
    {"Marca_Ecf", "varchar", "30"},
    {"Tipo_Ecf", "varchar", "10"},
    {"xxx", "varchar", "1"},
    {"ExecBotao1", "varchar", "240"},
    {"ExecBotao2", "varchar", "240"},
    {"ExecBotao3", "varchar", "240"},
    {"ExecBotao4", "varchar", "240"},
    {"ExecBotao5", "varchar", "240"},
    {"HintBotao1", "varchar", "40"},
    {"HintBotao2", "varchar", "40"},
    {"HintBotao3", "varchar", "40"},
    {"HintBotao4", "varchar", "40"},
    {"HintBotao5", "varchar", "40"},
    {"EmpresaLocal", "varchar", "15"},
    {"UsuarioProvedor", "varchar", "25"},
    {"SenhaProvedor", "varchar", "25"},
    {"EnderecoFTP", "varchar", "55"},
    {"UsuarioFTP", "varchar", "25"},
    {"SenhaFTP", "varchar", "25"},
    {"MatrizFTP", "varchar", "25"},
    {"FilialFTP", "varchar", "25"},
    {"CaixaForma2", "varchar", "30"},
    {"CaixaForma3", "varchar", "30"},
    {"CaixaForma4", "varchar", "30"},
    {"enviarcaixapapel", "varchar", "60"},
    {"TipoCaixa", "varchar", "20"},
    {"TituloCaixa", "varchar", "25"},
    {"NumeroCaixa", "varchar", "2"},
    {"CaixaPapel", "varchar", "60"},
    {"CaixaPapelOrdemServico", "varchar", "60"},
    {"CaixaCliente", "varchar", "40"},
    {"CaixaVendedor", "varchar", "40"},
    {"Caixaviasvenda", "int", ""},
    {"BeepProdutoPesavelFrequencia", "int", ""},
    {"BeepProdutoPesavelDuracao", "int", ""},
    {"BeepProdutoNaoPesavelFrequencia", "int", ""},
    {"BeepProdutoNaoPesavelDuracao", "int", ""},
    {"descricaoobjpagtocaixa", "varchar", "30"},
    {"UltimaVenda", "varchar", "14"},
    {"PagamentoExcessao", "varchar", "30"},
    {"TipoPrecoAplicar", "varchar", "6"},
    {"ContaSangria", "varchar", "20"},
    {"PerLiberacaoLimiteCredito", "double", "14,4"},
    {"ultimacarga", "datetime", ""},
    {"FormaPagamentoComprovante", "varchar", "200"},
    {"FormaPagamentoDias", "varchar", "200"},
    {"FormaPagamentoSenha", "varchar", "200"},
    {"OrdemImpressao", "varchar", "20"},
    {"OrdemProdutos", "varchar", "20"},
    {"FormaPagamentoPessoaFisica", "varchar", "200"},
    {"ObsOrcamento", "blob", ""},
    {"BalcaoPapel", "varchar", "60"},
    {"TituloBalcao", "varchar", "25"},
    {"BalcaoVendedor", "varchar", "40"},
    {"BalcaoCliente", "varchar", "40"},
    {"ExpedicaoPapel", "varchar", "50"},
    {"TituloExpedicao", "varchar", "25"},
    {"Expedicaovias", "int", ""},
    {"Expedicaofiscalvias", "int", ""},
    {"CodigoFilizola", "varchar", "2"},
    {"CodigoToledo", "varchar", "2"},
    {"Balanca", "varchar", "30"},
    {"BalancaBaudrate", "varchar", "15"},
    {"BalancaStopbits", "varchar", "10"},
    {"BalancaDatabits", "varchar", "10"},
    {"BalancaParity", "varchar", "10"},
    {"PortaBalanca", "int", ""},
    {"LeitorSerial", "varchar", "30"},
    {"LeitorBaudrate", "varchar", "15"},
    {"LeitorStopbits", "varchar", "10"},
    {"LeitorDatabits", "varchar", "10"},
    {"LeitorParity", "varchar", "10"},
    {"LeitorPorta", "varchar", "10"},
    {"DisplayPorta", "varchar", "30"},
    {"RevendaNome", "varchar", "30"},
    {"RevendaFone", "varchar", "30"},
    {"RevendaContato", "varchar", "30"},
    {"RevendaEmail", "varchar", "100"},
    {"RevendaHomePage", "varchar", "100"},
    {"EtqColuna", "int", ""},
    {"EtqAltura", "int", ""},
    {"EtqComprimento", "int", ""},
    {"EtqDistLat", "int", ""},
    {"EtqDistAlt", "int", ""},
    {"EtqTopo", "int", ""},
    {"EtqMargem", "int", ""},
    {"EtqFontePreco", "int", ""},
    {"EtqFonte", "int", ""},
    {"EtqAlturaPapel", "double", "12,4"},
    {"EtqLarguraPapel", "double", "12,4"},
    {"TipoTef", "varchar", "20"},
    {"ViaTef", "int", ""},
    {"linhastef", "int", ""},
    {"redesCartoesTef", "varchar", "100"},
    {"Ipsitef", "varchar", "20"},
    {"codigoloja", "varchar", "20"},
    {"numeroterminal", "varchar", "20"},
    {"ImpressoraNotaFiscal", "varchar", "150"},
    {"ImpressoraNotaConsumidor", "varchar", "150"},
    {"BackupProgramado", "time", ""},
    {"UltimoBackup", "datetime", ""},
    {"PagamentoForma", "varchar", "30"},
    {"PagamentoPrincipal", "varchar", "30"},
    {"PagamentoSecundario", "varchar", "30"},
    {"tipoeancodbarra", "varchar", "40"},
    {"QtdeColunas", "int", ""},
    {"TopoBarra", "int", ""},
    {"LeftBarra", "int", ""},
    {"AlturaBarra", "int", ""},
    {"ComprimentoBarra", "int", ""},
    {"DistanciaBarras", "int", ""},
    {"AlturaEtiqueta", "int", ""},
    {"DistanciaLinhas", "int", ""},
    {"AlturaRodape", "int", ""},
    {"AlturaPapelBarra", "double", "10,4"},
    {"ImprimeNomeBarra", "char", "1"},
    {"ImprimeDesc2Linhas", "char", "1"},
    {"ImprimePreco", "char", "1"},
    {"ImprimePrecoacima", "char", "1"},
    {"ImprimePrecoabaixo", "char", "1"},
    {"ImpressoraBarra", "varchar", "25"},
    {"ImprimePrecoDireitaBarra", "char", "1"},
    {"PontoBiometrico", "varchar", "30"},
    {"ModeloDocFiscalCx", "varchar", "20"},
    {"concentradormodelo", "varchar", "30"},
    {"concentradorporta", "varchar", "5"},
    // The card gateways' files and programs of this machine (its "tef.ini").
    {"ArquivoConfiguracaoTef", "varchar", "250"},
};
// clang-format on

// The module words of the version stamps ("Versao" + word). This machine's settings carry one per
// module of the system; the network's version table carries the first 32 of them.
constexpr std::array ModulosVersao = {
    "PramvexPlus",    "Estoque",
    "FrenteCaixa",    "Oficina",
    "Producao",       "Gourmet",
    "Beauty",         "Marnelo",
    "Cobranca",       "Telvani",
    "Seletor",        "Sindicato",
    "Dental",         "Telemarketing",
    "NivaroFiscal",   "Bens",
    "VendedorMovel",  "TaldexErp",
    "Zefra",          "Tropper",
    "Relato",         "NfeServico",
    "Vantos",         "Corvanti",
    "EstoqueErp",     "Otica",
    "PetClinica",     "OticaPaf",
    "FrenteCaixaPaf", "MarneloPaf",
    "GourmetPaf",     "OficinaPaf",
    "Dolmex",         "Sped",
    "Sintegra",       "NfeSql",
    "TabletGourmet",  "NotaFiscalEletronica",
    "SpedPisCofins",  "ControlErp",
};
// Counted from the start of ModulosVersao, so the order there matters: a word put among the first
// 32 pushes another out of the network table, while one appended after the present 40 reaches the
// machine's settings only. CriaConfigVersao indexes the array up to this number without a check,
// so it must not exceed the array's size.
constexpr int ModulosVersaoRede = 32;

// The default customer nickname of a new machine's checkout: the final consumer a new database
// registers.
const QString ClientePadraoCaixa = "CONSUMIDOR FINAL";

} // namespace

// Declares Recno, Versao and one column per network module, 34 in all, and makes sure the table
// has a row. `conexao` serves the creation only; the emptiness test and the insert go through
// Rede.
void TQvDb::CriaConfigVersao(Connection* conexao)
{
    // The inserts in these routines never give recno a value, so the table has to number its rows
    // by itself. "S" is passed for this column alone.
    AdicionarCampo("Recno", "int", "", "S");
    AdicionarCampo("Versao", "varchar", "15");
    for (int i = 0; i < ModulosVersaoRede; ++i)
        AdicionarCampo(QString("Versao") + ModulosVersao[i], "varchar", "15");
    CriaArquivoSql("rede", "configversao", conexao);
    MostrarAlerta("Criando config versão", 0);
    // Guarded by the emptiness test, so another run adds no second row and leaves the stamps
    // already stored as they are.
    if (TabelaVazia("configversao", "recno", {}, &Rede))
        ExecutaSql("insert into configversao (versao) VALUES ('')", &Rede);
    MostrarAlerta({}, 0);
}

// Works in three stages: takes over the old `configgrl` table if the machine still has one,
// declares the columns, then fills the row and goes on to the options table. Both arguments are
// ignored: everything here is done on Local, whatever the caller passes.
void TQvDb::CriaConfigMaq(const QString& /*tipo*/, Connection* /*conexao*/)
{
    const QString tabela = NomeTabelaConfigGrl;
    // A machine set up before tables carried the machine code keeps its settings.
    if (!ExisteArquivoMySql(&Local, "select recno from " + tabela + " limit 0,1") &&
        ExisteArquivoMySql(&Local, "select recno from configgrl limit 0,1")) {
        // Comes before the copy, so the row reaches the new table already carrying this machine's
        // code.
        ExecutaSqlLocal("update configgrl set numerocaixa=" + ColocarAspas(CodigoMaquina));
        // The old table holds the machine's only settings: it goes once its copy is made.
        if (ExecutaSqlLocal("create table " + tabela + " select * from configgrl"))
            ExecutaSqlLocal("drop table configgrl");
    }
    // Marks the first entry of ColunasConfigGrl with "S", by position and not by name: Recno must
    // stay at the head of that list, or another column would get the mark.
    bool primeira = true;
    for (const ColunaConfig& c : ColunasConfigGrl) {
        AdicionarCampo(c.nome, c.tipo, c.tamanho, primeira ? "S" : "");
        primeira = false;
    }
    // All the module words, not just the network's 32: 40 more columns, the first being "Versao" +
    // "PramvexPlus".
    for (const char* modulo : ModulosVersao)
        AdicionarCampo(QString("Versao") + modulo, "varchar", "15");
    // The next three calls depend on each other. The table must exist before its default row is
    // written, and CriaMaqCfGrlBlob comes last because it looks in that table for option lines
    // kept from earlier.
    CriaArquivoSql("Local", tabela, &Local);
    EfetivaCriacaoConfigLocal();
    CriaMaqCfGrlBlob(&Local);
}

// Gives an empty settings table its one row of defaults, then applies corrections that run on
// every call, whether the row is new or old. They come after the insert because they also complete
// the new row: Expedicaovias, for one, is not in the list below and gets its 2 from the first
// update.
void TQvDb::EfetivaCriacaoConfigLocal()
{
    const QString tabela = NomeTabelaConfigGrl;
    if (TabelaSemRegistros(tabela, "local", "Recno")) {
        // The values are all text, even for int columns: they go out quoted and MySQL converts
        // them, '80' becoming 80 in EtqAltura. Each name must be a column declared in
        // ColunasConfigGrl, because the whole list makes a single insert and one unknown column
        // would make it fail entirely.
        const QList<std::pair<QString, QString>> padrao = {
            {"EtqColuna", "3"},
            {"EtqAltura", "80"},
            {"EtqComprimento", "250"},
            {"EtqDistLat", "15"},
            {"EtqDistAlt", "10"},
            {"EtqTopo", "5"},
            {"EtqMargem", "60"},
            {"comprimentobarra", "3"},
            {"qtdecolunas", "12"},
            {"topobarra", "10"},
            {"leftbarra", "43"},
            {"alturabarra", "250"},
            {"distanciabarras", "15"},
            {"alturaetiqueta", "94"},
            {"distancialinhas", "0"},
            {"PortaBalanca", "2"},
            {"BalancaBaudrate", "3 - br9600"},
            {"BalancaStopBits", "0 - sb10"},
            {"BalancaDatabits", "4 - da8"},
            {"BalancaParity", "0 - paNone"},
            {"portafiscal", "1"},
            {"fiscal01", "msg rodape promocao 1"},
            {"fiscal02", "msg rodape promocao 2"},
            {"fiscal03", "msg rodape promocao 3"},
            {"MsgPreconta01", "msg rodape preconta 1"},
            {"MsgPreconta02", "msg rodape preconta 2"},
            {"MsgPreconta03", "msg rodape preconta 3"},
            {"MsgBalcao01", "msg rodape balcao 1"},
            {"MsgBalcao02", "msg rodape balcao 2"},
            {"MsgBalcao03", "msg rodape balcao 3"},
            {"MsgDelivery01", "msg rodape Delivery 1"},
            {"MsgDelivery02", "msg rodape Delivery 2"},
            {"MsgDelivery03", "msg rodape Delivery 3"},
            {"MsgFast01", "msg rodape fastfood 1"},
            {"MsgFast02", "msg rodape fastfood 2"},
            {"MsgFast03", "msg rodape fastfood 3"},
            {"balcaopapel", "A4"},
            {"caixapapel", "A4"},
            {"expedicaopapel", "A4"},
            {"viatef", "2"},
            {"titulocaixa", "Nota de Venda"},
            {"titulobalcao", "Nota de Balcão"},
            {"tituloexpedicao", "Nota de Expedição"},
            {"ordemprodutos", "CRONOLÓGICA"},
            {"ordemimpressao", "CRONOLÓGICA"},
            {"caixacliente", ClientePadraoCaixa},
            {"motoboypadrao", "Zulmi Garçom"},
            {"tipocaixa", "Loja"},
            {"metodoaproximacao", "T"},
        };
        // Two lists filled in step, so that a column and its value share a position: the first
        // pair puts EtqColuna and a quoted 3 at the head of each.
        QStringList colunas, valores;
        for (const auto& [coluna, valor] : padrao) {
            colunas << coluna;
            valores << ColocarAspas(valor);
        }
        ExecutaSqlLocal("insert into " + tabela + " (" + colunas.join(",") + ")   VALUES (" +
                        valores.join(",") + ")");
    }
    // Only null is replaced, so a number of copies the user has set, even 0, stays.
    ExecutaSqlLocal("update " + tabela + " set Expedicaovias=2 where expedicaovias is null");
    ExecutaSqlLocal("update " + tabela + " set Expedicaofiscalvias=2 where Expedicaofiscalvias is null");
    ExecutaSqlLocal("update " + tabela + " set CaixaPapelOrdemServico=" + ColocarAspas("") +
                    " where CaixaPapelOrdemServico is null");
    // Has no condition, so the code is written again on each run: a settings table that came with
    // another machine's number ends up with this one's.
    ExecutaSqlLocal("update " + tabela + " set numerocaixa=" + ColocarAspas(CodigoMaquina));
    // Here an empty text counts as unset along with null, unlike the updates above: a model left
    // blank becomes "NFCe" at the next run, while any other model is kept.
    ExecutaSqlLocal("update " + tabela + " set ModeloDocFiscalCx=" + ColocarAspas("NFCe") +
                    " where ModeloDocFiscalCx is null or ModeloDocFiscalCx=" + ColocarAspas(""));
}

// Declares the options table and, when it has no rows, seeds it from one of two sources: the
// option lines stored in the machine's settings row or, without them, the catalogue. `conexao` is
// ignored in favour of Local.
void TQvDb::CriaMaqCfGrlBlob(Connection* /*conexao*/)
{
    const QString tabela = NomeTabelaCfgrlblob;
    AdicionarCampo("Recno", "int", "", "S");
    AdicionarCampo("id_cfblob", "int", "");
    // Takes the whole option line as it was read, next to the parts cut from it in the columns
    // that follow.
    AdicionarCampo("configuracao", "varchar", "250");
    AdicionarCampo("principal", "varchar", "100");
    AdicionarCampo("secundario", "varchar", "170");
    AdicionarCampo("terciario", "varchar", "170");
    AdicionarCampo("quaternario", "varchar", "170");
    AdicionarCampo("mobile", "varchar", "80");
    AdicionarCampo("nome", "varchar", "80");
    // One character: the seed writes "T" or "F" for the machine's own lines, and the default given
    // by the line for the catalogue's.
    AdicionarCampo("status", "varchar", "1");
    AdicionarCampo("testado", "varchar", "1");
    AdicionarCampo("data", "date", "");
    CriaArquivoSql("local", tabela, &Local);
    // The indexes are asked for before the early return below, so a table that already has rows
    // gets them too.
    CriarIndices("local", tabela, "Id_cfblob", "Id_cfblob", &Local);
    CriarIndices("local", tabela, "cfblobnome", "nome", &Local);
    CriarIndices("local", tabela, "cfblobTot", "principal,secundario,terciario,quaternario", &Local);
    // A table in use ends the routine here: neither the seed nor the synchronisation at the end
    // runs for it, and the choices in it are not touched.
    if (!TabelaSemRegistros(tabela, "local", "recno"))
        return;

    // The options a machine kept in its settings row before they had a table of their own.
    QStringList linhas;
    // The select is tried only when the settings table shows its recno column. If it doesn't, or
    // the table has no row, `linhas` stays empty and the catalogue takes over.
    if (ExisteFieldMySql(&Local, NomeTabelaConfigGrl, "recno")) {
        Dataset antigo(&Local);
        if (AbrirSql(antigo, &Local, "select configuracaolocal from " + NomeTabelaConfigGrl + " limit 0,1") &&
            !antigo.isEmpty())
            linhas = antigo.field(0).asString().split('\n');
    }
    // Joined and trimmed because an empty field still splits into one empty line: the list has
    // size 1 but holds no option. A field of nothing but blanks and line breaks also counts as no
    // lines of its own. The flag is used again for the status and for what a failure does.
    const bool catalogo = linhas.join("").trimmed().isEmpty();
    if (catalogo)
        linhas = CatalogoConfigMaquina();

    // The seed goes in whole or not at all: a machine's own option lines cut short would leave
    // the rest to the catalogue's defaults, and a table no longer empty is never seeded again.
    const auto semear = [&] {
        // Each line is taken by value, so that it can be altered without changing `linhas`.
        for (QString linha : linhas) {
            // Splitting at "\n" leaves the "\r" of a Windows line end behind; it would otherwise
            // be stored in `configuracao` with the line.
            linha.remove('\r');
            if (linha.trimmed().isEmpty())
                continue;
            // For "[Caixa]<Venda>(Pede senha){pedesenha}/T\" this gives principal "Caixa",
            // secundario "Venda", terciario "Pede senha", nome "pedesenha" and status "T".
            const PartesLinha l = CortarLinhaLista(linha);
            Dataset existente(&Local);
            // The query also sees the rows this loop has just inserted, so a key that comes twice
            // in the list is stored once, with the first line's parts and status.
            AbrirSql(existente, &Local, "select * from " + tabela + " where nome=" + ColocarAspas(l.nome));
            if (!existente.isEmpty())
                continue;
            // The two sources mark the choice differently. A catalogue line has its default
            // between "/" and "\", so "{k}/F\" gives "F". A line of the machine's own is on when
            // "[T]" stands anywhere in it, and off in any other case.
            const QString status = catalogo ? l.status : (linha.contains("[T]") ? "T" : "F");
            ExecutaSqlLocal(
                "insert into " + tabela +
                "  (configuracao,nome,principal,secundario,terciario,quaternario,mobile,status)   VALUES (" +
                QStringList{ColocarAspas(linha), ColocarAspas(l.nome), ColocarAspas(l.principal),
                            ColocarAspas(l.secundario), ColocarAspas(l.terciario),
                            ColocarAspas(l.quaternario), ColocarAspas(l.mobile), ColocarAspas(status)}
                    .join(",") +
                ")");
        }
        // The insert leaves id_cfblob out, and recno is known only once the rows exist, so the
        // number is copied over afterwards: row 7 gets id_cfblob 7. It belongs to the seed and
        // shares its transaction.
        ExecutaSqlLocal("update " + tabela +
                        " set id_cfblob=recno where id_cfblob is null or id_cfblob=" + ColocarAspas(""));
    };
    // Any text in the answer stops the routine before the seed. The table then stays empty, so the
    // test for rows lets the next run try again.
    if (!VerificarConexaoSql(&Local, "ESL").isEmpty())
        return;
    // After a failed catalogue seed control goes on to the synchronisation, which can supply the
    // same defaults.
    try {
        RunInTransaction(Local, semear);
    } catch (const SqlError&) {
        // The machine's own lines are tried again at the next structuring; the catalogue's
        // defaults would take their place for good.
        if (!catalogo)
            return;
    }
    // After a seed from the machine's own lines, this adds the catalogue options those lines
    // lacked and drops the keys the catalogue no longer has.
    SincronizarConfigMaquina();
}
