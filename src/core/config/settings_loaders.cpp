// The settings loaders: after login, the settings tables are copied into program-wide settings
// (core/settings.h) so that screens read them without a query.
#include "core/session/variaveis_estado.h"

#include "core/business/dolar.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_repair.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/session/usuario_logado.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"

#include <QLocale>

namespace {

// The tables whose names end in CodigoMaquina are read through this connection; the tables shared
// by all machines go through ConexaoRede().
Connection* Maquina()
{
    return &QvDbGlobal().Local;
}

// A query that failed, an empty table and a missing column all give 0, so callers can use the
// result without testing the dataset.
double Numero(Dataset& ds, const QString& nome)
{
    if (!ds.active() || ds.isEmpty())
        return 0.0;
    const Field* campo = ds.findField(nome);
    return campo ? campo->asFloat() : 0.0;
}

qint64 Inteiro(Dataset& ds, const QString& nome)
{
    return TextoParaInteiro(TextoCampo(ds, nome));
}

// Every column of the row becomes the setting of its name, as read; the rules then refine some.
void CopiarLinha(Dataset& ds)
{
    // With no row nothing is written, so the settings keep what an earlier load gave them.
    if (!ds.active() || ds.isEmpty())
        return;
    // Each value is stored as text, numbers included. A later set() of the same name in any case
    // replaces it: "DiasReservaCancelar" and "diasreservacancelar" are one entry.
    for (int i = 0; i < ds.fieldCount(); ++i)
        Settings().set(ds.field(i).name(), ds.field(i).asString());
}

bool Abrir(Dataset& ds, const QString& sql)
{
    return AbrirSql(ds, ds.connection(), sql);
}

// A network option, kept as the boolean setting of its key.
bool Opcao(const QString& chave)
{
    // The answer goes into the store and back to the caller, so an option can also steer the steps
    // that follow it.
    const bool ligada = ConfigAtiva(chave.toLower());
    Settings().set(chave, ligada);
    return ligada;
}

void Opcoes(const QStringList& chaves)
{
    for (const QString& chave : chaves)
        Opcao(chave);
}

// A machine option: its key is among this machine's options that are on.
bool OpcaoMaquina(const QString& chave)
{
    // QStringList::contains compares whole entries, so "gaveta" is not found in "existegaveta".
    // The list has to be filled before the first call, or every machine option reads as off.
    const bool ligada = EstadoVariaveis().ListaConfigLocal.contains(chave, Qt::CaseInsensitive);
    Settings().set(chave, ligada);
    return ligada;
}

void OpcoesMaquina(const QStringList& chaves)
{
    for (const QString& chave : chaves)
        OpcaoMaquina(chave);
}

// A right of the logged-in user.
bool Direito(const QString& chave)
{
    // Unlike the machine options, the rights are compared with regard to case, so only entries
    // kept in lower case are found.
    const bool tem = EstadoVariaveis().ListaDireitos.contains(chave.toLower());
    Settings().set(chave, tem);
    return tem;
}

bool TemLinhas(const QString& tabela)
{
    // The table name goes into the statement as it stands, so it has to be a fixed name of the
    // code, as it is in the calls here. One row is enough for the answer, and a query that fails
    // counts as no rows.
    Dataset ds(ConexaoRede());
    Abrir(ds, "select recno from " + tabela + " limit 0,1");
    return ds.active() && !ds.isEmpty();
}

// "1.234,56": two decimals and thousands marks, as amounts are shown.
QString ValorFormatado(double valor)
{
    // The locale is named outright, so the text does not change with the machine's language:
    // 1234.5 always becomes "1.234,50".
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    brasil.setNumberOptions(QLocale::DefaultNumberOptions);
    return brasil.toString(valor, 'f', 2);
}

// Is today within a user's deactivation period (a blank date never is).
bool Desativado(const QString& inicio, const QString& fim)
{
    const QDate hoje = DataHoje();
    // Only the first ten characters are read, so a time after the date does no harm.
    const QDate de = QDate::fromString(inicio.left(10), "dd/MM/yyyy");
    const QDate ate = QDate::fromString(fim.left(10), "dd/MM/yyyy");
    // A missing date counts as long past, at either end. A start without an end therefore never
    // deactivates the user, while an end without a start deactivates up to and including that day.
    // With both blank the end lies before today and the answer is false.
    const QDate nunca(1899, 12, 30);
    return (de.isValid() ? de : nunca) <= hoje && (ate.isValid() ? ate : nunca) >= hoje;
}

} // namespace

// Works in a fixed order: it names this machine's tables, creates them when they are missing,
// reads the options that are on, then copies the machine's row and refines it. The options come
// first because each OpcaoMaquina call looks in ListaConfigLocal. The row stays open to the end,
// so the rules below read the original columns and not settings that were already changed.
void TEstadoVariaveis::SetConfiguracaoLocal()
{
    // Both names depend on CodigoMaquina, which has to be known by now: a code of "07" gives
    // cfgrlblob07 and configgrl07.
    NomeTabelaCfgrlblob = "cfgrlblob" + CodigoMaquina;
    NomeTabelaConfigGrl = "configgrl" + CodigoMaquina;
    // Emptied before it is filled again; otherwise an option turned off since the last load would
    // still count as on.
    ListaConfigLocal.clear();

    // The column "recno" is probed to learn whether the table is there. The general creation runs
    // first, and the options table is made on its own only if it is still missing after that.
    if (!ExisteFieldMySql(Maquina(), NomeTabelaCfgrlblob, "recno")) {
        QvDbGlobal().CriaConfigMaq();
        if (!ExisteFieldMySql(Maquina(), NomeTabelaCfgrlblob, "recno"))
            QvDbGlobal().CriaMaqCfGrlBlob(Maquina());
    }

    {
        Dataset opcoes(Maquina());
        // Only rows with status "T" enter the list. If the query fails the list stays empty and
        // every machine option reads as off.
        Abrir(opcoes, "select nome,status from " + NomeTabelaCfgrlblob);
        if (opcoes.active())
            for (opcoes.first(); !opcoes.eof(); opcoes.next())
                if (opcoes.fieldByName("status").asString() == "T")
                    ListaConfigLocal << opcoes.fieldByName("nome").asString().toLower();
    }

    Dataset cfg(Maquina());
    Abrir(cfg,
          "select "
          "EmpresaLocal,BackupProgramado,MatrizFtp,modelodocfiscalcx,filialftp,EnviarCaixaPapel,enderecoftp,"
          "usuarioftp,senhaftp,CaixaForma2,Caixaforma3,CaixaForma4,ImpressoraPadraoPreConta,"
          "ImpressoraPadraoPreContaRede,"
          "precontapapel,ImpressoraPadraoLocal,ImpressoraPadraoBalcaoGourmet,ImpressoraPadraoFastFood,"
          "ImpressoraPadraoDelivery,portafiscal,identificacaofiscal,MicroTerminal,MicroTerminalTimeOut,"
          "FormaPagamentoValeTroco,TipoPrecoAplicar,leitorporta,leitorserial,DisplayPorta,metodoaproximacao,"
          "GourmetPerfil,"
          "tipotef,ipsitef,codigoloja,numeroterminal,linhastef,"
          "viatef,balanca,portabalanca,BalancaBaudrate,BalancaDataBits,BalancaParity,BalancaStopBits,"
          "FormaPagamentoTroca,"
          "CodigoFilizola,"
          "CodigoToledo,caixapapel,BalcaoPapel,tipocaixa,codigosuprimento,FormaPagamentoComprovante,"
          "FormaPagamentoAssinatura,ImpressoraNotaConsumidor,MicroTerminalQtde,Numero_Usuario,TituloCaixa,"
          "TituloBalcao,"
          "TituloExpedicao,dolmexlogin,codigopesagemautomatico,UltimoBackup,BackupProgramado from " +
              NomeTabelaConfigGrl + " limit 0,1");
    SettingsStore& s = Settings();
    // The raw copy has to come before the rules: each later set() of the same name replaces the
    // text with a number or a cleaned value. The other way round, the raw text would win.
    CopiarLinha(cfg);
    // The card gateways' settings file, read apart: a row made before the column was declared
    // still loads everything else.
    {
        Dataset tef(Maquina());
        // Cleared first, so that a value from an earlier load does not survive when the column is
        // missing or cannot be read.
        s.set("ArquivoConfiguracaoTef", QString());
        // The column is probed before it is selected, and the "&&" skips the query when it is not
        // there.
        if (ExisteFieldMySql(Maquina(), NomeTabelaConfigGrl, "ArquivoConfiguracaoTef") &&
            Abrir(tef, "select ArquivoConfiguracaoTef from " + NomeTabelaConfigGrl + " limit 0,1"))
            s.set("ArquivoConfiguracaoTef", TextoCampo(tef, "ArquivoConfiguracaoTef").trimmed());
    }

    s.set("BackupProgramadoLegenda", "( Backup Programado " + TextoCampo(cfg, "BackupProgramado") + " ) ");
    s.set("linhastef", Inteiro(cfg, "linhastef"));
    // With no TipoTef the two settings inside are not refined: "viatef" keeps the text copied from
    // the row, and "tefcabecalhovia" is not written by this block.
    if (!TextoCampo(cfg, "TipoTef").isEmpty()) {
        s.set("viatef", Inteiro(cfg, "viatef"));
        OpcaoMaquina("tefcabecalhovia");
    }
    // One setting serves both the configuration screen and the scale driver.
    for (const char* coluna : {"MicroTerminalQtde", "PortaBalanca"})
        s.set(coluna, Inteiro(cfg, coluna));
    // Only the first character counts: a text that starts with "3" gives 3, whatever follows it.
    s.set("BalancaBaudrate", TextoParaInteiro(TextoCampo(cfg, "BalancaBaudrate").left(1)));
    // The scale's line lists are stored as "<n> - <name>" and the scale driver opens its port
    // with the numbers; a list never chosen is left without one, so the driver keeps its default.
    for (const char* coluna : {"BalancaDataBits", "BalancaParity", "BalancaStopBits"}) {
        // "2 - Par" gives the number 2. A blank text, or one that does not start with a digit,
        // stores an empty QVariant: contains() then still finds the name, but value() holds
        // nothing valid.
        const QString escolha = TextoCampo(cfg, coluna).trimmed();
        s.set(coluna,
              !escolha.isEmpty() && escolha.at(0).isDigit() ? QVariant(escolha.left(1).toInt()) : QVariant());
    }
    for (const char* coluna :
         {"ImpressoraPadraoLocal", "ImpressoraNotaConsumidor", "ImpressoraPadraoPreContaRede",
          "precontapapel", "ImpressoraPadraoPreConta", "FormaPagamentoAssinatura"})
        s.set(coluna, TirarEspacos(TextoCampo(cfg, coluna)));
    s.set("DolmexLogin", PrimeiroNaoVazio(TextoCampo(cfg, "dolmexlogin"), "DOLMEX"));
    // The business type is touched only in a module whose name contains "Caixa", spelt with that
    // capital. Elsewhere TipoNegocio keeps its value.
    if (NomeModulo.contains("Caixa"))
        AlterarTexto(&TEstadoVariaveis::TipoNegocio, PrimeiroNaoVazio(TextoCampo(cfg, "tipocaixa"), "Loja"));
    s.set("modelodocfiscalcx", TextoCampo(cfg, "modelodocfiscalcx").toUpper());
    s.set("FormaPagamentoComprovante", MaiusculasSql(TextoCampo(cfg, "FormaPagamentoComprovante")));
    // Case does not count in the store, so this replaces the full text copied from the column
    // MatrizFtp with its first eight characters.
    s.set("MatrizFTP", TextoCampo(cfg, "MatrizFTP").left(8));
    s.set("FilialFTP", TextoCampo(cfg, "FilialFTP").left(8));

    Opcoes({"obrigatoriolancarserial", "recebermensagemexisteboleto", "movimentoimprimaloteproduto",
            "caixacodbalancapeso", "vendanotasimplesnaoimprimetroca"});
    OpcaoMaquina("UsoTouchScreen");

    // The company is kept twice, in the typed global and in the store. Neither follows the other,
    // so both are written here, and IdEmpresaLocal is treated the same way below.
    EmpresaLocal = TextoCampo(cfg, "EmpresaLocal");
    s.set("EmpresaLocal", EmpresaLocal);
    {
        Dataset empresa(ConexaoRede());
        // The company is found by its description, so EmpresaLocal must already hold this
        // machine's name for it.
        Abrir(empresa,
              "select id_empresa,siglaestado from empresa where descricao=" + ColocarAspas(EmpresaLocal));
        IdEmpresaLocal = TextoCampo(empresa, "id_empresa");
        s.set("IdEmpresaLocal", IdEmpresaLocal);
        // The state abbreviation is handed over trimmed and in upper case. It is not kept as a
        // setting by this routine.
        GanchosConfiguracao::atual().EstadoEmpresaLido(
            TextoCampo(empresa, "siglaestado").trimmed().toUpper());
    }

    const bool tropper = OpcaoMaquina("troperativo");
    // "troperativo" and "TroperAtivo" are the same entry of the store. The call above writes the
    // plain option, and this line replaces it with the narrower answer: on for the machine and not
    // in a module named with "Relatório" or "Dolmex".
    s.set("TroperAtivo", tropper && !NomeModulo.contains("Relatório") && !NomeModulo.contains("Dolmex"));
    OpcoesMaquina({"emitircfesatfinalvenda", "nfceimpitemumalinha", "emitirnfcecontingencia",
                   "emitirnfcefinalvenda", "PagamentoPrecoPercentual", "displaytorregertec",
                   "cargaestemppadrao", "ComissaoProduto", "ImprimeAmarelo", "ExisteGaveta",
                   "PrecontaDesconto", "backupautomatico"});
    Opcoes({"TrocoRelogio", "emailenviarpdf", "qtdepessoasobrigatorio", "estoquealterarsaldo"});
    // Called last, when the settings of this machine are all in place for whoever is listening.
    GanchosConfiguracao::atual().ConfiguracaoLocalCarregada();
}

// Reads the tables shared by the shop and builds on earlier steps: EmpresaPadrao has to be set for
// the company's data, EmpresaLocal for the service charge and the user's rights for Direito. It
// also writes to the database, where it corrects the rounding method, creates missing tables,
// copies the instalments to this machine's checkout table and keeps the "TROCA" payment form in
// order.
void TEstadoVariaveis::SetConfiguracaoGlobal()
{
    SettingsStore& s = Settings();
    // The module's name is searched for inside one long text, so a part of an entry matches as
    // well. An empty name would be found in any text, which is why it is ruled out apart.
    ModuloAuxiliar = QString("sped,sintegra,spedpiscofins,relato,grafico,migrador,dolmex")
                                 .contains(NomeModulo.toLower()) &&
                             !NomeModulo.isEmpty()
                         ? "S"
                         : "";
    s.set("ModuloAuxiliar", ModuloAuxiliar);
    Direito("osalterarinicioservico");
    Direito("osalterarfimservico");

    // No character stands in two of these three lists, so a document type adds stock, subtracts it
    // or leaves it alone. A new type belongs in one list only.
    TiposEntradaEstoque = "247BFZ";
    TiposSaidaEstoque = "01568AHLPU";
    TiposSemEstoque = "39CDEGISNMRTXVYKJW";
    PerfilSupervisor = "Supervisor";

    Dataset geral(ConexaoRede());
    Abrir(
        geral,
        "select PontoSerial,recno,isspadrao,VidaExibirTipoCliente,Natureza,NomePrecoVenda,NomePrecoPromocao,"
        "NomePrecoRevenda,NomePrecoPromocaoRevenda,AtividadeBloqueio,TipoImpressao,TipoConversao,Empresa,"
        "titulovendedor,"
        "EnderecoEmpresa2,EnderecoEmpresa1,unidadeinteira,TipoClinica,FormatoData,CidadeEmpresa,TituloVenda,"
        "TiTuloCompra,"
        "TituloOrcamento,TituloEntInterna,TituloOrdemServico,NotaFiscalQtdeItens,TipoOrdenacao,TituloPedido,"
        "TituloSaiInterna,TituloDevCliente,TituloDevFornecedor,CnpjEmpresa,DescartarDigitos,"
        "diasorcamentocancelar,"
        "NomeExtra1,NomeExtra2,NomeExtra3,obs1,obs2,obs3,obs4,obs5,obs6,descontomaximo,clientepadrao,"
        "titulograde1,"
        "titulograde2,VendaClientePadrao,lucrominimovenda,percentualdevolucaoconsignacao,CompraMensagem,"
        "CompraDados,"
        "diasreservacancelar,VendaMemo,ServicoMemo,PedidoMemo,OrcamentoMemo,PrePedidoMemo,FormulaCalculo,"
        "FormulaCalculoPro,FormulaCalculoProRev,NomeMovimentoExtra1,NomeMovimentoExtra2,NomeMovimentoExtra3,"
        "metodocustomedio,PercentualMenorPreco,CaixaCfopNfcecab,modeloNfe,ImpressaoPadraoMovimento,"
        "metodoaproximacao,"
        "pais from configgeral limit 0,1");
    // The copy fills a setting for each selected column, as text. What follows replaces those that
    // need a default, a number or a value from another table.
    CopiarLinha(geral);

    Pais = PrimeiroNaoVazio(TextoCampo(geral, "pais"), "BRASIL");
    s.set("Pais", Pais);
    // The country is compared exactly, capitals and accent included. For any other country the
    // symbol and the currency names keep the values they had.
    if (Pais == "BRASIL") {
        SimboloMoeda = "R$";
        NomeMoeda = "REAL";
        NomeMoedaPlural = "REAIS";
    } else if (Pais == "ANGOLA") {
        SimboloMoeda = "Kz";
        NomeMoeda = "KWANZA";
        NomeMoedaPlural = "KWANZAS";
    } else if (Pais == "JAPÃO") {
        SimboloMoeda = "¥";
        NomeMoeda = "YEN";
        NomeMoedaPlural = "YENS";
    }

    const QString aproximacao = TextoCampo(geral, "metodoaproximacao");
    // Any value other than "T" or "A" becomes "A", in the store and in the table, so the next load
    // finds it corrected. Without a row there is nothing to correct and the update is not sent.
    // This machine's table has a column of the same name, so the load that runs later decides the
    // setting.
    if (geral.active() && !geral.isEmpty() && aproximacao != "T" && aproximacao != "A") {
        s.set("metodoaproximacao", "A");
        ExecutaSql("update configgeral set metodoaproximacao='A'", ConexaoRede());
    }
    // One entry per line of the column. For an empty text split() gives a list with one empty
    // entry, not an empty list.
    ListPontoSerial = TextoCampo(geral, "PontoSerial").split('\n');

    for (const char* coluna :
         {"DiasOrcamentoCancelar", "DiasReservaCancelar", "DescartarDigitos", "NotaFiscalQtdeItens"})
        s.set(coluna, Inteiro(geral, coluna));
    s.set("titulovendedor", PrimeiroNaoVazio(TextoCampo(geral, "titulovendedor"), "Vendedor"));
    s.set("TipoClinica", PrimeiroNaoVazio(TextoCampo(geral, "TipoClinica"), "Dentária"));

    {
        Dataset empresa(ConexaoRede());
        Abrir(empresa, "select empresanomecompleto,vendadados,vendamensagem from empresa where descricao=" +
                           ColocarAspas(EmpresaPadrao));
        // Each pair is a setting and the column that may replace it. A filled column of the
        // default company's row wins over the value from configgeral; a blank one leaves that
        // value standing.
        const QList<std::pair<const char*, const char*>> daEmpresa = {{"Empresa", "empresanomecompleto"},
                                                                      {"EnderecoEmpresa1", "vendadados"},
                                                                      {"EnderecoEmpresa2", "vendamensagem"}};
        for (const auto& [setting, coluna] : daEmpresa)
            if (!TirarEspacos(TextoCampo(empresa, coluna)).isEmpty())
                s.set(setting, TextoCampo(empresa, coluna));
    }
    if (s.text("CidadeEmpresa").isEmpty())
        s.set("CidadeEmpresa", "Salvador");
    // The district list of the address fields is built where the shared database lacks it (one of
    // an older version): from the postal codes of the company's city and the customers' districts.
    // Probed where it is built, so that a machine with a database of its own does not build it
    // again at every login.
    if (!ExisteFieldMySql(ConexaoRede(), "bairro", "recno"))
        ReparoTabelas::atual().CriarTabelaAusente("bairro", "rede");

    for (const char* coluna : {"PercentualMenorPreco", "lucrominimovenda", "percentualdevolucaoconsignacao"})
        s.set(coluna, Numero(geral, coluna));
    {
        Dataset vendedor(ConexaoRede());
        // The logged-in user may have a discount limit of his own, and the higher of the two
        // counts: 10 in general and 15 for the user give 15. A user without one gives 0, so the
        // general limit stands.
        Abrir(vendedor, SqlUsuarioLogado("descontopercentual"));
        s.set("DescontoMaximo",
              std::max(Numero(geral, "descontomaximo"), Numero(vendedor, "descontopercentual")));
    }
    // Stored as shown on screen: 5 becomes "5,00". It has to be read with text(), because number()
    // cannot convert the comma and would give 0.
    s.set("IssPadrao", ValorFormatado(Numero(geral, "isspadrao")));
    s.set("TiTuloGrade1", PrimeiroNaoVazio(TextoCampo(geral, "titulograde1"), "Descrição 1 - configure"));
    s.set("TiTuloGrade2", PrimeiroNaoVazio(TextoCampo(geral, "titulograde2"), "Descrição 2 - configure"));
    // A price without a name of its own is called by the currency symbol and this ending, for
    // example "R$ Venda". SimboloMoeda therefore has to be settled by the country above, and each
    // ending brings its own leading blank.
    const QList<std::pair<const char*, const char*>> nomesPreco = {
        {"NomePrecoVenda", " Venda"},
        {"NomePrecoPromocao", " Promoção"},
        {"NomePrecoRevenda", " Revenda"},
        {"NomePrecoPromocaoRevenda", " Prom Revenda"}};
    for (const auto& [coluna, sufixo] : nomesPreco)
        if (TextoCampo(geral, coluna).isEmpty())
            s.set(coluna, SimboloMoeda + sufixo);

    Opcoes({"notafiscalunificada",
            "nfenaotottribvenda",
            "nfenaotottribdevolucaofornec",
            "nfeenviarcodfornecedor",
            "nfceenviarcodfornecedor",
            "petcomissionadoexige",
            "Petitemfornecedor",
            "estoquenegativoorcamento",
            "fracaopizza",
            "MaiorValorPizza",
            "naovendepizza",
            "gourmetgertecitempreconta",
            "imprimepermanencia",
            "MensagemServicoOpcional",
            "estoqueexcluirreferencia",
            "gourmebaixafichatecnica",
            "tarvelfichatecnicabaixaconstante",
            "tarveltransferemarcado",
            "tarvelexcluirmarcado",
            "cfopobrigatorio"});

    {
        Dataset dolmex(ConexaoRede());
        Abrir(dolmex, "select Pop3Servidor,Pop3Conta,Pop3Senha,Pop3Email,Pop3Porta,SmtpServidor,SmtpConta,"
                      "SmtpSenha,projetoalertaocorrencia,SmtpTipoLogin,SmtpPorta,FtpUsuario,FTPSenha,"
                      "boletovalor,empresaatendimentoavulso,formapagamentofidelidade from configdolmex "
                      "limit 0,1");
        CopiarLinha(dolmex);
        // Replaces the text that CopiarLinha has just stored with a number, 0 when there is no
        // row.
        s.set("BoletoValor", Numero(dolmex, "boletovalor"));
    }
    {
        Dataset pramvex(ConexaoRede());
        Abrir(pramvex,
              "select DiasAtrasoBloqueio,cartaoprincipal,cartaosecundario,AngolaNif,VendaCustoPrincipal,"
              "VendaCustoSecundario,VendaFormaPagamento,VendaContaCliente,VendaVendedor,CompraCustoPrincipal,"
              "CompraCustoSecundario,CompraFormaPagamento,CompraContaCliente,CompraVendedor,multaatraso,"
              "parcela1,"
              "parcela2,parcela3,parcela4,parcela5,parcela6,parcela7,JurosMora,ClienteExtra1,ClienteExtra2 "
              "from "
              "configpramvex limit 0,1");
        // Has to come before the instalments below, which are read back from the store as Parcela1
        // to Parcela7.
        CopiarLinha(pramvex);
        s.set("AngolaNif", PrimeiroNaoVazio(TextoCampo(pramvex, "AngolaNif"), "NIF"));
        s.set("CompraVendedor", PrimeiraMaiuscula(TextoCampo(pramvex, "CompraVendedor")));
        s.set("VendaVendedor", PrimeiraMaiuscula(TextoCampo(pramvex, "VendaVendedor")));
        // These three were copied as text a moment ago and are stored again as numbers, which the
        // readers can use without converting.
        s.set("MultaAtraso", Numero(pramvex, "multaatraso"));
        s.set("JurosMora", Numero(pramvex, "JurosMora"));
        s.set("DiasAtrasoBloqueio", Inteiro(pramvex, "DiasAtrasoBloqueio"));
    }

    NomeTabelaCfBalcao = "cfbalcao" + CodigoMaquina;
    // A new workstation has no checkout table yet: it is made here, before the instalments go
    // into it.
    if (!ExisteFieldMySql(Maquina(), NomeTabelaCfBalcao, "recno"))
        ReparoTabelas::atual().CriarTabelaAusente(NomeTabelaCfBalcao, "local");
    QStringList parcelas;
    // Builds the list "p1=...,p2=..." up to p7 for a single update. Each instalment passes through
    // an integer first, so the statement receives a number whatever text the column held.
    for (int i = 1; i <= 7; ++i)
        parcelas << QString("p%1=").arg(i) +
                        ValorSql(double(TextoParaInteiro(s.text(QString("Parcela%1").arg(i)))));
    // The statement has no condition, so it sets the instalments in every row of this machine's
    // checkout table.
    ExecutaSqlLocal("update " + NomeTabelaCfBalcao + " set " + parcelas.join(","));

    {
        Dataset gourmet(ConexaoRede());
        Abrir(gourmet, "select recno,GourmetQtdeMaximaItens,gourmetqtdelinhastopo,gourmetqtdelinhasRodape,"
                       "tarvelprodutossemcomissao from zuvizorureriv limit 0,1");
        // The lookup's first value is the row's recno, so the limit is in practice 100000.
        s.set("GourmetQtdeMaximaItens", std::max<qint64>(100000, Inteiro(gourmet, "recno")));
        // At least one line, also when the column is blank or the table has no row.
        s.set("gourmetqtdelinhastopo", std::max<qint64>(1, Inteiro(gourmet, "gourmetqtdelinhastopo")));
        s.set("gourmetqtdelinhasRodape", std::max<qint64>(1, Inteiro(gourmet, "gourmetqtdelinhasRodape")));
        s.set("tarvelprodutossemcomissao", TextoCampo(gourmet, "tarvelprodutossemcomissao"));
        Opcoes({"ImprimeCancelamento", "PreContaAgruparItens", "precontatermicadesc2linhas"});
    }
    {
        Dataset tablet(ConexaoRede());
        Abrir(tablet,
              "select recno,pastausotablet,conexaoutilizada,pizzasubgrupo from configtablet limit 0,1");
        // These settings are written only when the table has a row; otherwise they keep what they
        // had, or stay absent.
        if (tablet.active() && !tablet.isEmpty()) {
            s.set("conexaoutilizada", TextoCampo(tablet, "conexaoutilizada"));
            s.set("pizzasubgrupo", TextoCampo(tablet, "pizzasubgrupo"));
            QString pasta = TirarEspacos(TextoCampo(tablet, "pastausotablet"));
            if (!pasta.isEmpty()) {
                // Each pass removes the first bar of its kind, so at most two of each go:
                // "/fotos/" becomes "fotos" and ends as "/public/adr/fotos/". A blank folder is
                // left empty and gets no prefix.
                for (QChar barra : {QChar('/'), QChar('/'), QChar('\\'), QChar('\\')}) {
                    const int at = int(pasta.indexOf(barra));
                    if (at >= 0)
                        pasta = TirarEspacos(pasta.remove(at, 1));
                }
                pasta = "/public/adr/" + pasta + "/";
            }
            s.set("pastausotablet", pasta);
        }
    }

    Opcoes({"producaoalteracustoestoque", "gourmetcustoautomatico"});
    s.set("UsaSerie", TemLinhas("serie"));
    Opcao("terminalimpautomatica");
    // The option switches the service charge off, while the setting says that it is on, so the
    // answer is turned round here.
    s.set("ServicoOpcionalAtivo", !ConfigAtiva("desativarservicoopcional"));
    {
        Dataset taxa(ConexaoRede());
        // The service charge is a stock item with a fixed code, looked up in this machine's
        // company and not in the default one.
        Abrir(taxa, "select codigofornecedor from estoque where empresa=" + ColocarAspas(EmpresaLocal) +
                        " and codigo='TXSERVICO'");
        s.set("CodigoTaxaServico", TextoCampo(taxa, "codigofornecedor"));
    }

    Opcoes({"PrincipalObrigaR",
            "SecundarioObrigaR",
            "ClienteObrigatorioR",
            "NumeroChequeObrigatorioR",
            "DocumentoObrigatorioR",
            "DataDocumentoObrigatorioR",
            "HistoricoObrigatorioR",
            "FormaObrigatorioR",
            "ContaObrigatorioR",
            "clienteobrigatoriop",
            "numerochequeobrigatoriop",
            "documentoobrigatoriop",
            "datadocumentoobrigatoriop",
            "historicoobrigatoriop",
            "formaobrigatoriop",
            "contaobrigatoriop",
            "principalobrigap",
            "secundarioobrigap",
            "ExibirSaldo",
            "ExibirFornecedor",
            "ExibirPrecoRevenda",
            "ExibirPrecoPromocaoRevenda",
            "CompraAlteraEstoqueFornecedor",
            "movimentoexigirlote",
            "CustoMudaValor",
            "confirmaexclusao",
            "confirmaexclusaocomsenha",
            "NumeracaoAutomatica",
            "ObrigatorioLancarDiferenca",
            "mudadiautil",
            "saidainternaprecocusto",
            "saidainternaprecovenda",
            "pedidoimprimeemissao",
            "EstoqueGrupoObrigatorio",
            "EstoqueSubGrupoObrigatorio",
            "AbateDescontoComissao",
            "ultimoprecovenda",
            "clientevendaobrigacadastro"});

    // Two readings of the related units: ignored while their table is empty or the shop's
    // "xmlignoraunidrelacionada" is on; in use (the stock screens, as the item entry asks) with rows
    // in their table or that flag on.
    const bool unidadesCadastradas = TemLinhas("estoqueunidade");
    // With no rows and the flag off, the units are ignored and not used. With rows and the flag
    // off, they are used and not ignored. With the flag on, both settings are true, whatever the
    // table holds.
    const bool flagUnidades = ConfigAtiva("xmlignoraunidrelacionada");
    s.set("IgnorarUnidadeRelacionada", !unidadesCadastradas || flagUnidades);
    s.set("UsaUnidadeRelacionada", unidadesCadastradas || flagUnidades);
    {
        // The day is taken once, so both rates below are for the same date even if midnight passes
        // in between.
        const QDate hoje = DataHoje();
        Dataset dolar(ConexaoRede());
        // Newest first among the dates up to today, so a day without a rate of its own takes the
        // last one before it. With no earlier rate the setting is 0.
        Abrir(dolar, "select valor from dolar where data<=" + DataSql(hoje.toString("dd/MM/yyyy")) +
                         " order by data desc limit 0,1");
        s.set("CotacaoDolarHoje", Numero(dolar, "valor"));
        // The rate the item entry and the price window use: today's row only, 1 when there is
        // none or the shop converts no prices; never asked about at login.
        s.set("CotacaoDolarDia", CotacaoDolar(hoje.toString("dd/MM/yyyy"), "N"));
    }

    Opcoes({"visiveldestinatario",
            "NotaFiscalComFantasia",
            "NotaFiscalCodigoBarra",
            "EstoqueAvisoSaldo",
            "EstoqueNegativo",
            "estoquenegativoorcamentomovimento",
            "contacorrenteviculada",
            "UsoNaturezaProduto",
            "EstoqueAvisoAbaixoMinimo",
            "metodocalculocustomedio",
            "referenciarodape",
            "EstoqueIcmsSubstituicao",
            "estoquereducaoicmssubstituicao",
            "compramudavalor",
            "VisivelPrecoVenda",
            "VisivelPrecoCompra",
            "VisivelPrecoCusto",
            "VisivelPrecoRevenda",
            "VisivelPrecoPromocao",
            "VisivelPrecoPromocaoRevenda"});

    // The payment form "TROCA" has to exist with the type "OUTRAS". A row of another type is
    // corrected and a missing row is inserted.
    Dataset troca(ConexaoRede());
    Abrir(troca, "select recno,tipopagamento from formapag where descricao='TROCA'");
    if (troca.active() && !troca.isEmpty()) {
        // The other columns are reset only together with a wrong type. A row that already has the
        // type "OUTRAS" is left as the shop set it, even if it is inactive.
        if (TextoCampo(troca, "tipopagamento").toUpper() != "OUTRAS")
            ExecutaSql("update formapag set tipopagamento='OUTRAS', ativo='S', usarvenda='S' where "
                       "descricao='TROCA'",
                       ConexaoRede());
    } else if (troca.active()) {
        ExecutaSql("insert into formapag (Descricao, administracao, tarifa, dias, avistaouparcelado, "
                   "tipopagamento, ativo, "
                   "usarvenda) value('TROCA',0,0,0,'P','OUTRAS','S','S')",
                   ConexaoRede());
    }
}

// Loads the settings that one area of the program needs, chosen by a word whose case does not
// count. A word that matches no group still sets the two database names. Several groups go through
// QvTempo, which is tested first because it may be null.
void CarregarConfiguracaoGrupo(const QString& grupoInformado)
{
    const QString grupo = grupoInformado.toLower();
    SettingsStore& s = Settings();
    // Every group load keeps the memory trimmer going, whatever the word.
    if (QvTempo)
        QvTempo->TempoMemoria.start();
    // Slashes are taken out of the database name, so it can stand in a statement.
    NomeBancoSistema = TirarEspacos(NomeBancoDados().remove('\\').remove('/'));
    // The final dot is part of the prefix, so a table name can follow directly: a database "loja"
    // gives "lojatmp.".
    PrefixoTmp = NomeBancoSistema + "tmp.";

    if (grupo == "fiscal") {
        Opcoes({"nfeexibirvendedorobs", "nfeexigepiscofins", "cfopobrigatorionositens",
                "nfeexibirseriaisitens", "usarformulapersonalizadaicm", "nfceexibiritens"});
        OpcaoMaquina("emitirnfcefinalvenda");
    } else if (grupo == "todos") {
        Opcoes({"notafiscalpaulista", "movpermitevalorzerado"});
        Direito("VendaMudaVendaPaga");
        OpcaoMaquina("convorcsemapagarprepedido");
        {
            Dataset ftp(ConexaoRede());
            Abrir(ftp, "select * from configdolmex limit 0,1");
            // Three areas times four columns make twelve settings. The empty area gives the plain
            // names, such as FtpPasta, and the others add their word, as in FtpPastaCliente.
            for (const QString& area : {QString(), QString("Cliente"), QString("Financeiro")})
                for (const char* coluna : {"FtpEndereco", "FtpPasta", "FtpUsuario", "FTPSenha"})
                    s.set(coluna + area, TextoCampo(ftp, coluna + area));
        }
        Opcoes({"baixausarvalorprevisto", "financeirohistoricoincremental", "vidasenhacredito",
                "testeinternetligada", "exibirprecocusto"});
        OpcaoMaquina("AlertaSaldoNegativo");
        s.set("UsaGrade", TemLinhas("grade"));
        Opcoes({"reteiedescontototal", "xmlatualizencm", "clientepermitecpfigual", "clientepermitecnpjigual",
                "ExibirPrecoCusto", "atualizarformapagcliente"});
        // The typed global takes the answer that Opcao has just stored, so the two agree.
        NumeracaoMultiEmpresa = Opcao("numeracaomultiempresa");
        s.set("FormatoData", "dd/mm/yyyy");
        s.set("FormatoValor", "#,##0.00");
        OpcaoMaquina("tefimpressoraguilhotina");
        // The second option is asked only while codes are suggested. Otherwise it is set to false
        // outright, so an answer from an earlier load does not remain.
        if (Opcao("estoquesugerircodigo"))
            Opcao("estoquenaoalterarcodigo");
        else
            s.set("estoquenaoalterarcodigo", false);
    } else if (grupo == "pet" || grupo == "caixa") {
        if (grupo == "pet") {
            Dataset dentista(ConexaoRede());
            Abrir(dentista, "select recno,nome from dentista where nome=" + ColocarAspas(NomeUsuario));
            // A user who is not in the table leaves both settings as they were.
            if (dentista.active() && !dentista.isEmpty()) {
                s.set("VeterinarioRecno", TextoCampo(dentista, "recno"));
                s.set("VeterinarioNome", TextoCampo(dentista, "nome"));
            }
        }
        Opcoes({"cxexibirformasdinheiro", "caixacapturaalteradesconto"});
        OpcoesMaquina({"convorcsemapagar", "GavetaNaoFiscal"});
        Direito("BalcaoAlterarPreco");
        Direito("caixaalterarpreco");
        Dataset cfg(Maquina());
        Abrir(cfg, "select CaixaPapelOrdemServico,descricaoobjpagtocaixa from " + NomeTabelaConfigGrl +
                       " limit 0,1");
        CopiarLinha(cfg);
        Dataset fotos(ConexaoRede());
        // Only asks whether there is any picture at all: the limit applies to the whole union, so
        // one group or subgroup with a picture is enough. A failed query counts as none.
        Abrir(fotos, "select recno from grupo where jpeg is not null and jpeg<>'' union "
                     "select recno from subgrupo where jpeg is not null and jpeg<>'' limit 0,1");
        s.set("ExistemFotosProduto", fotos.active() && !fotos.isEmpty());
    } else if (grupo == "producao") {
        Opcoes({"producaoconcluirprodutosauto", "producaoprodutoscomprimento", "producaomatprimapeso",
                "producavendafinanceiro", "producaopermiteconvertersemconcluir",
                "producaopermiteconvcomitemconc", "lancemateriaprimaautomatico", "lanceprocessoautomatico",
                "modeloproducao"});
    } else if (grupo == "tarvel") {
        Opcoes({"gourmetcodigocozinha", "gourmetclientecozinha", "gourmetenderecocozinha",
                "gourmetexibirmateriaprimabuscaproduto", "deliverylancartaxa", "ImpressaoAutomatica",
                "GarcomManterItemNovo"});
        OpcaoMaquina("gourmettabletcancelamentoitem");
        Dataset cfg(Maquina());
        Abrir(cfg, "select MsgDelivery01,MsgDelivery02,MsgDelivery03,gourmetviasdelivery,deliverypapel,"
                   "impressorapadraodelivery,Motoboypadrao,deliverymodelo,TempoEntrega,"
                   "Deliverytipopreco from " +
                       NomeTabelaConfigGrl + " limit 0,1");
        CopiarLinha(cfg);
        // At least one copy is printed, also when the column is blank or holds 0.
        s.set("gourmetviasdelivery", std::max<qint64>(1, Inteiro(cfg, "gourmetviasdelivery")));
        s.set("impressorapadraodelivery",
              PrimeiroNaoVazio(TextoCampo(cfg, "impressorapadraodelivery"), "Genérica"));
        s.set("TempoEntrega", Inteiro(cfg, "TempoEntrega"));
        s.set("Deliverytipopreco", PrimeiroNaoVazio(TextoCampo(cfg, "Deliverytipopreco"), "precovenda"));
        // The three options are read before any of them is tested, so each is stored whatever the
        // others say.
        const bool wireless = OpcaoMaquina("tecnologiawireless");
        const bool precontaIp = OpcaoMaquina("precontaip");
        const bool android = OpcaoMaquina("tecnologiawirelessandroid");
        // The tablets' capture timers; the Android one needs the machine's default customer.
        if (QvTempo && (wireless || precontaIp))
            QvTempo->TimerPocketGourmet.start();
        // A missing customer only brings up the message; the timer below is started all the same.
        if (android) {
            Dataset cliente(Maquina());
            Abrir(cliente, "select CaixaCliente from " + NomeTabelaConfigGrl + " limit 0,1");
            if (TirarEspacos(TextoCampo(cliente, "CaixaCliente")).isEmpty())
                MostrarMensagem(NomeUsuario +
                                    ", defina o nome do cliente padrão na configuração, para a "
                                    "captura do tablet! logo após faça uma nova entrada no sistema!",
                                "Atenção", "OK", {});
        }
        // The Android timer is also stopped here, because a later load may find the option turned
        // off while the timer is still running.
        if (QvTempo) {
            if (android)
                QvTempo->TimerAndroidGourmet.start();
            else
                QvTempo->TimerAndroidGourmet.stop();
        }
        // The folder is kept both in the state object and in the store, and the two have to be
        // changed together.
        EstadoVariaveis().PastaBotoes = "tarvel";
        s.set("PastaBotoes", "tarvel");
    } else if (grupo == "cliente") {
        Opcoes({"ClienteCpfObriga",
                "ClienteCnpjObriga",
                "ClienteEnderecoObriga",
                "clientecodigoobriga",
                "ClienteBairroObriga",
                "clientehoratecnicaobriga",
                "SugiraCodigoCliente",
                "clienteemailigual",
                "ClientePaisObriga",
                "clientevendedorobriga",
                "clientecidadeobriga",
                "clienteestadoobriga",
                "clienteindicacaoobriga",
                "clienteorigemindicacaoobriga",
                "clienteatividadeobriga",
                "clienterazaosocialobriga",
                "clientecepobriga",
                "clienteinscricaoestadualobriga",
                "clienteinscricaomunicipalobriga",
                "clientetelefoneresidencialobriga",
                "clientetelefonecomercialobriga",
                "ClipotemailObriga",
                "clienteemailobriga",
                "clientealertaemail",
                "clienteconvenioobriga",
                "clientedoutorobriga",
                "petracaobriga",
                "petchipobriga",
                "petpedigreeobriga",
                "petespecieobriga",
                "petfotoobriga",
                "petnascimentoobriga",
                "petpelagemobriga",
                "clienteformapagobriga",
                "clientecelularobriga",
                "clientewhatsappobriga",
                "clientecelularcobrancaobriga",
                "clientetelefonecobrancaobriga",
                "clienteemailcobrancalobriga"});
        OpcaoMaquina("paisvidatitular");
    }
}

// Builds the user lists in two passes. The first reads the users who have not left and hold
// rights, by sector. The second takes the ids that may enter project occurrences and checks each
// one in the users' table. The names pass through PrimeiraMaiuscula before they go into a list.
void TEstadoVariaveis::MontaUsuarios()
{
    // All five lists are emptied first, so a second call does not double the names.
    for (QStringList* lista :
         {&LbxUsuarios, &LbxUsuariosAtivos, &LbxUsuariosTotal, &LbxSetor, &LbxUsuariosProjeto})
        lista->clear();
    Dataset vendedor(ConexaoRede());
    // A zero date of dismissal counts as none. The order by sector is needed by the loop below,
    // which recognises a new sector only by its difference from the row before.
    Abrir(vendedor, "select id_vendedor,apelido,setor,ParlenkInicioDesativar,ParlenkFimDesativar,recno "
                    "from vendedor where (demissao is null or demissao=0) and (direitosenha is not null) "
                    "and direitosenha<>'' order by setor,apelido");
    QString setorAnterior;
    if (vendedor.active())
        for (vendedor.first(); !vendedor.eof(); vendedor.next()) {
            const QString apelido = PrimeiraMaiuscula(TextoCampo(vendedor, "apelido"));
            const QString setor = PrimeiraMaiuscula(TextoCampo(vendedor, "setor"));
            // Three rows with the sectors Caixa, Caixa and Vendas give two heading lines. Users
            // without a sector get none. Because of the headings, a position in LbxUsuarios is not
            // the same position in LbxUsuariosTotal.
            if (!setor.isEmpty() && setor != setorAnterior) {
                LbxUsuarios << " --- > " + setor;
                LbxSetor << setor;
            }
            setorAnterior = setor;
            // A deactivation period keeps the user out of LbxUsuariosAtivos only; the two lists
            // below still take the name.
            if (!Desativado(TextoCampo(vendedor, "ParlenkInicioDesativar"),
                            TextoCampo(vendedor, "ParlenkFimDesativar")))
                LbxUsuariosAtivos << apelido;
            LbxUsuariosTotal << apelido;
            LbxUsuarios << apelido;
        }

    Dataset projeto(ConexaoRede());
    Abrir(projeto, "select id_vendedor from vensenblob where nome='enterpriseprojetoocorrenciaincluir' "
                   "and status='T'");
    if (projeto.active())
        for (projeto.first(); !projeto.eof(); projeto.next()) {
            // One query per id, with the conditions of the first pass tested in code. An id that
            // no longer has a user is skipped.
            Dataset usuario(ConexaoRede());
            Abrir(usuario, "select apelido,demissao,direitosenha,ParlenkInicioDesativar,"
                           "ParlenkFimDesativar from vendedor  where id_vendedor=" +
                               ColocarAspas(TextoCampo(projeto, "id_vendedor")));
            if (!usuario.active() || usuario.isEmpty())
                continue;
            const QDate demissao = usuario.fieldByName("demissao").asDate();
            // The date 30/12/1899 stands for a blank one, so only a later date counts as a
            // dismissal.
            if ((demissao.isValid() && demissao > QDate(1899, 12, 30)) ||
                TextoCampo(usuario, "apelido").isEmpty() || TextoCampo(usuario, "direitosenha").isEmpty() ||
                Desativado(TextoCampo(usuario, "ParlenkInicioDesativar"),
                           TextoCampo(usuario, "ParlenkFimDesativar")))
                continue;
            LbxUsuariosProjeto << PrimeiraMaiuscula(TextoCampo(usuario, "apelido"));
        }
}

// Sets the name of the machine's table itself and so does not depend on SetConfiguracaoLocal
// having run. SetConfiguracaoGlobal needs the result to find the company's name and address lines.
void TEstadoVariaveis::DefineEmpresaPadrao()
{
    NomeTabelaConfigGrl = "configgrl" + CodigoMaquina;
    Dataset cfg(Maquina());
    Abrir(cfg, "select empresalocal from " + NomeTabelaConfigGrl + " limit 1");
    const QString local = TextoCampo(cfg, "empresalocal");
    if (!local.isEmpty()) {
        EmpresaPadrao = local;
        return;
    }
    // The user's own company stands as the default when the machine names none.
    Dataset vendedor(ConexaoRede());
    Abrir(vendedor, SqlUsuarioLogado("empresa"));
    EmpresaPadrao = TextoCampo(vendedor, "empresa");
}

// Fills two lists for the shop and two for this machine: the total one with every option name, the
// other with those that are on. NomeTabelaCfgrlblob must already be set, which
// SetConfiguracaoLocal does.
void TEstadoVariaveis::MontaMemoConfigDireito()
{
    ListaConfigRede.clear();
    ListaConfigRedeTotal.clear();
    ListaConfigLocal.clear();
    ListaConfigLocalTotal.clear();
    // The machine's options that are on are kept in lower case, as they are looked up.
    const auto ler = [](Connection* conexao, const QString& tabela, QStringList& todas, QStringList& ligadas,
                        bool minusculas) {
        Dataset ds(conexao);
        Abrir(ds, "select nome,status from " + tabela);
        // The lists were emptied above, so a table that cannot be read leaves its two lists empty
        // and its options count as off.
        if (!ds.active())
            return;
        for (ds.first(); !ds.eof(); ds.next()) {
            // The total list keeps the name as the table spells it, also for the machine, where
            // the list of active options has it in lower case.
            todas << ds.fieldByName("nome").asString();
            if (ds.fieldByName("status").asString() == "T") {
                const QString nome = ds.fieldByName("nome").asString();
                ligadas << (minusculas ? nome.toLower() : nome);
            }
        }
    };
    // The shop's names keep their case in both lists; only the machine's active ones are lowered,
    // the same form in which SetConfiguracaoLocal fills ListaConfigLocal.
    ler(ConexaoRede(), "cfblob", ListaConfigRedeTotal, ListaConfigRede, false);
    ler(Maquina(), NomeTabelaCfgrlblob, ListaConfigLocalTotal, ListaConfigLocal, true);
}
