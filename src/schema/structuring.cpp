#include "schema/structuring.h"
#include "schema/grupos_colunas.h"

#include "core/config/config_flags.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/table_registry.h"

#include <QHash>
#include <optional>
#include <span>

namespace {

enum class Banco { Rede, RedeTmp, Tmp };

// An entry of a shared-table edition: its creation method; entries marked full-run-only
// never run under a filter; two entries run only in the Zuzuverida module. The filter
// compares the table's name, which is the method's name without "Cria".
struct EntradaRede
{
    const char* metodo;
    bool soCompleta = false;
    bool soZuzuverida = false;
};

// An entry of the "tmp" and "maq" groups: it runs when the filter contains its word (or,
// when marked, equals it).
struct EntradaMaquina
{
    const char* palavra;
    const char* metodo;
    Banco banco;
    bool exata = false;
};

// The order of the entries is the order of creation; a table that another one's data fixes
// read comes first.
const EntradaRede EdicaoBasico[] = {
    {"CriaCfBlob"},
    {"CriaConversa"},
    {"CriaUsuario"},
    {"CriaVendedor"},
    {"CriaMaquinaRede"},
    {"CriaRevenda"},
    {"CriaVenda"},
    {"CriaVendaDet"},
    {"CriaPostagem"},
    {"CriaRecPag"},
    {"CriaHstConta"},
    {"CriaCliente"},
    {"CriaCep"},
    {"CriaTipoCli"},
    {"CriaAtividad"},
    {"CriaSeguro"},
    {"CriaKit"},
    {"CriaMaster"},
    {"CriaRegistroE250"},
    {"CriaDanfeCFe"},
    {"CriaDanfehst"},
    {"CriaRegistroE116"},
    {"CriaVenSenBlob"},
    {"CriaEmpresa"},
    {"CriaCcustos"},
    {"CriaConfigGeral"},
    {"CriaEtFabrica"},
    {"CriaRelacaoReboque"},
    {"CriaEtMontagem"},
    {"CriaCondutores"},
    {"CriaPonto"},
    {"CriaPontoOco"},
    {"CriaUfPercurso"},
    {"CriaSetor"},
    {"CriaProdutos"},
    {"CriaProducao"},
    {"CriaProdProjeto"},
    {"CriaPosVenda"},
    {"CriaCliStdBy"},
    {"CriaAgenda"},
    {"CriaUnidade"},
    {"CriaEstoque"},
    {"CriaEstoqueUnidade"},
    {"CriaEstoqueReferencia"},
    {"CriaEstoquePreco"},
    {"CriaProducao"},
    {"CriaProdProjeto"},
    {"CriaProdutos"},
    {"CriaProdHst"},
    {"CriaMatPrima"},
    {"CriaMatPHst"},
    {"CriaSindicatoJuridico"},
    {"CriaSindicatoCalculo"},
    {"CriaSindicatoDespesa"},
    {"CriaOtica"},
    {"CriaOcorreu"},
    {"CriaItTrans", true},
    {"CriaTransito"},
    {"CriaLembrete"},
    {"CriaRadiog"},
    {"CriaSegunda"},
    {"CriaQuarta"},
    {"CriaMesas"},
    {"CriaAndamAT"},
    {"CriaAndamHS"},
    {"CriaUnidadeTransporteCarga"},
    {"CriaEtManutencao"},
    {"CriaSysMsg"},
    {"CriaAutorizaDownload"},
    {"CriaEmailPergunta"},
    {"CriaDanfeCTe"},
    {"CriaImpostoCTe"},
    {"CriaNotaReferencia"},
    {"CriaLacres"},
    {"CriaSysInt"},
    {"CriaParlenkClassificacao"},
    {"CriaVeiculoFiscal"},
    {"CriaUsuTmp"},
    {"CriaNfeConhecimento"},
    {"CriaDetEspecificoVeicNovos"},
    {"CriaGradeMovimento"},
    {"CriaConfigFiscal"},
    {"CriaKitPrima"},
    {"CriaFornec"},
    {"CriaCidade"},
    {"PopularBairros"},
    {"CriaGrupo"},
    {"CriaSubGrupo"},
    {"CriaEstado"},
    {"CriaCaixa"},
    {"CriaMargem"},
    {"CriaCivil"},
    {"CriaReligiao"},
    {"CriaEscVendedor"},
    {"CriaDentista"},
    {"CriaValidade"},
    {"CriaCotacao"},
    {"CriaIcAtividade"},
    {"CriaNFImp"},
    {"CriaBanco"},
    {"CriaConcluid"},
    {"CriaAtendCli"},
    {"CriaPosVendaHst"},
    {"CriaTribpiscofins"},
    {"CriaIndica"},
    {"CriaMoviHst"},
    {"CriaDetHst"},
    {"CriaCaixaHst"},
    {"CriaBordero"},
    {"CriaRemessaBoleto"},
    {"CriaAssunto"},
    {"CriaPriori"},
    {"CriaTabOco"},
    {"CriaHstCobra"},
    {"CriaEmail"},
    {"CriaConfigDolmex"},
    {"CriaCiente"},
    {"CriaConvenio"},
    {"CriaTipoSer"},
    {"CriaSituacao"},
    {"CriaFeriado"},
    {"CriaDolar"},
    {"CriaVendedorGrupoSalario"},
    {"CriaObsContribuinte"},
    {"CriaCcustop"},
    {"CriaExtra1"},
    {"CriaExtra2"},
    {"CriaExtra3"},
    {"CriaLigacao"},
    {"CriaPriSec"},
    {"CriaNatureza"},
    {"CriaLembreteHst", true},
    {"CriaVisiEmp", true},
    {"CriaPais", true},
    {"CriaRateio", true},
    {"CriaSerie", true},
    {"CriaSerieCp", true},
    {"CriaTranspor", true},
    {"CriaSint60A", true},
    {"CriaProcedimento", true},
    {"CriaTributo", true},
    {"CriaFarmaciaPopular", true},
    {"CriaSaldoHst", true},
    {"Crialocalcargadescarga", true},
    {"CriaDepartamento", true},
    {"CriaVeiculos", true},
    {"CriaImgFastFood", true},
    {"CriaImgGrupoFastFood", true},
    {"CriaSysTip", true},
    {"CriaJusContrato", true},
    {"CriaPagParcial", true},
    {"CriaOrgaoExpedidor", true},
    {"CriaDocumentoIdentificacao", true},
    {"CriaJusStatus", true},
    {"CriaJusTipo", true},
    {"CriaDescConvenio", true},
    {"CriaJusAtividade", true},
    {"CriaMalaCli", true},
    {"CriaMalaCliDet", true},
    {"CriaDocConta", true},
    {"CriaConfigVantos", true},
    {"CriaGrade", true},
    {"CriaFamilia", true},
    {"CriaTabCest", true},
    {"CriaNatMovi", true},
    {"CriaSpedF100", true},
    {"CriaSpedF120", true},
    {"CriaSpedF130", true},
    {"CriaSpedF600", true},
    {"CriaSpedF700", true},
    {"CriaSpedF800", true},
    {"CriaSped1", true},
    {"CriaPisRetencao", true},
    {"CriaValePedagio", true},
    {"CriaMotivoCancela", true},
    {"CriaDanfecc", true},
    {"CriaConfigTablet", true},
    {"CriaFornecAvaliacao", true},
    {"CriaSped1200_1210", true},
    {"CriaConcluidAnexo", true},
    {"CriaAtendcliAnexo", true},
    {"CriaPromocoes", true},
    {"CriaParentesco", true},
    {"CriaSenhaPerfil", true},
    {"CriaImpressaoTipo", true},
    {"CriaFormaPag"},
    {"CriaCodOrigFornec", true},
    {"CriaDomingo", true},
    {"CriaOutros", true},
    {"CriaConvenioUs", true},
    {"CriaProcede", true},
    {"CriaCozinha", true},
    {"CriaPeriapical", true},
    {"CriaPeriodonto", true},
    {"CriaCodPass", true},
    {"CriaRelOc", true},
    {"CriaDolmexPerfil"},
    {"CriaAgnHst", true},
    {"CriaConversaHst"},
    {"CriaEnvelope", true},
    {"CriaTerca", true},
    {"CriaGrSolMovTablet", true},
    {"CriaGrSolRelImg", true},
    {"CriaHomeAtendimentoResultado", true, true},
    {"CriaHomeTecnicoResultado", true, true},
    {"CriaRevendaContato", true},
    {"CriaQuinta", true},
    {"CriaProdtHst", true},
    {"CriaApurado", true},
    {"CriaApuradoMae", true},
    {"CriaApuradoDet", true},
    {"CriaApuradoMaeDet", true},
    {"CriaPreco", true},
    {"CriaSexta", true},
    {"CriaSabado", true},
    {"CriaRelDente", true},
    {"CriaTabOcor", true},
    {"CriaVendedorCom", true},
    {"CriaLogTablet", true},
    {"CriaRandomico", true},
    {"CriaNumeroLivre", true},
    {"CriaSerieVn", true},
    {"CriaZefraReceita", true},
    {"CriaMotivo", true},
    {"CriaCliPotContato", true},
    {"CriaEspera", true},
    {"CriaGruSub"},
    {"CriaLogradouro"},
    {"CriaBiblia", true},
    {"CriaObsCoz", true},
    {"CriaSpedE520_E530", true},
    {"CriaCorreio", true},
    {"CriaAmigos", true},
    {"CriaDicas", true},
    {"CriaTermPreConta", true},
    {"CriaEspDente", true},
    {"CriaPisCredito", true},
    {"CriaClinica", true},
    {"CriaTipoOculos", true},
    {"CriaDanfeMdfe"},
    {"CriaPisAnp", true},
    {"CriaDanfe", true},
    {"CriaTribipi", true},
    {"CriaDestino", true},
    {"CriaOrdemColeta", true},
    {"CriaPisServico", true},
    {"CriaGeneroItem", true},
    {"CriaVendedorAtividade", true},
    {"CriaFornecContato", true},
    {"CriaIdioma", true},
    {"CriaProfissao", true},
    {"CriaInstrucao", true},
    {"CriaTipoCurso", true},
    {"CriaVendedorRotina", true},
    {"CriaCursos", true},
    {"CriaOcorreuHst", true},
    {"CriaGrSolRel", true},
    {"CriaPrecoHora", true},
    {"CriaImpostoFormula", true},
    {"CriaEtOcorrencia", true},
    {"CriaCliMkt", true},
    {"CriaConfigPet", true},
    {"CriaConta", true},
    {"CriaCliPot", true},
    {"CriaMigraTxt", true},
    {"CriaPesquisa", true},
    {"CriaPesquisaPer", true},
    {"CriaPesquisaPerDet", true},
    {"CriaTransfere", true},
    {"CriaProjeto", true},
    {"CriaFuncao", true},
    {"CriaContat", true},
    {"CriaCreditos", true},
    {"CriaContador", true},
    {"CriaPocketOf", true},
    {"CriaZuvizoRureriv", true},
    {"CriaConfigOficina", true},
    {"CriaPriSec", true},
    {"CriaConfigPramvex", true},
    {"CriaConfigProducao", true},
    {"CriaOperador", true},
    {"CriaConfigSped", true},
    {"CriaGradeDesc2", true},
    {"CriaOsDet", true},
    {"CriaOsDetHst", true},
    {"CriaTempo", true},
    {"CriaEtEntrega", true},
    {"CriaIpi"},
    {"CriaClienteFidelidade", true},
    {"CriaOs"},
    {"CriaOsHst", true},
    {"CriaObsFisco", true},
    {"CriaProdAtiv", true},
    {"CriaDetalheCarga", true},
    {"CriaCliapoio", true},
    {"CriaGradeDesc1", true},
    {"CriaGrupoBens", true},
    {"CriaSubGrupoBens", true},
    {"CriaTipoImp", true},
    {"CriaEnderecoDanfe", true},
    {"Criak280"},
    {"Criak280Detalhe", true},
    {"CriaTabelaRelacaoXmlentrada", true},
    {"CriaDanfeManifesto", true},
};
const EntradaRede EdicaoSindicato[] = {
    {"CriaTrabalhador"},
    {"CriaSindicatoDocumento"},
    {"CriaSindicatoComunicacao"},
    {"CriaSindicatoViagem"},
    {"CriaSindicatoBeneficio"},
    {"CriaSindicatoProcesso"},
    {"CriaSindicatoDsst"},
    {"CriaSindicatoDsstPrg"},
    {"CriaSindicatoCipa"},
    {"CriaSindicatoTipoContribuicao"},
    {"CriaSindicatoOrgao"},
    {"CriaSindicatoObra"},
    {"CriaSindicatoDependente"},
    {"CriaSindicatoEmprego"},
    {"CriaCargoCipa"},
    {"CriaSindicatoMensalidade"},
    {"CriaSindicatoJuridico"},
    {"CriaSindicatoTriagem"},
    {"CriaSindicatoHomologacao"},
    {"CriaSindicatoLicitacao"},
    {"CriaConfigSindicato"},
    {"CriaSindicatoBase"},
    {"CriaSindicatoOutros"},
};
const EntradaRede EdicaoPet[] = {
    {"CriaPetRaca"},       {"CriaPetLaboratorio"}, {"CriaPetVacina"},    {"CriaPetDoseVacina"},
    {"CriaPetExame"},      {"CriaPetMedicamento"}, {"CriaPetHemograma"}, {"CriaPetEspecie"},
    {"CriaPetReceitaDet"}, {"CriaPetPeso"},        {"CriaPetPelagem"},   {"CriaPetExaAnimal"},
    {"CriaPetFotoExame"},  {"CriaPetSituacao"},    {"CriaPetHabitacao"}, {"CriaPetPatologia"},
    {"CriaPetUrina"},      {"CriaPetFezes"},       {"CriaPetSangue"},    {"CriaPetCoracao"},
    {"CriaPetMontado"},    {"CriaPetOcorrencia"},  {"CriaPetConsulta"},
};
const EntradaRede EdicaoTarvel[] = {
    {"Criaifood_pedidos", true},
};
const EntradaRede EdicaoClinica[] = {
    {"CriaRadiogDT"},    {"CriaRadiogDTHst"}, {"CriaFotoRad"},   {"CriaRadiogHst"},
    {"CriaFotoRadHst"},  {"CriaAnomalia"},    {"CriaOrgaoDt"},   {"CriaRadiogDT"},
    {"CriaRadiogDTHst"}, {"CriaFotoRad"},     {"CriaRadiogHst"},
};
const EntradaRede EdicaoProducao[] = {
    {"CriaProdutos"},       {"CriaProducao"},       {"CriaProdProjeto"},       {"CriaProdComplexidade", true},
    {"CriaProcHst", true},  {"CriaProdHst", true},  {"CriaMatPrima", true},    {"CriaMatPHst", true},
    {"CriaMaquina"},        {"CriaProcesso", true}, {"CriaKitProcesso", true}, {"CriaTitulo01", true},
    {"CriaTitulo02", true}, {"CriaTitulo03", true}, {"CriaTitulo04", true},    {"CriaTitulo05", true},
    {"CriaTitulo06", true}, {"CriaTitulo07", true}, {"CriaTitulo08", true},    {"CriaTitulo09", true},
    {"CriaTitulo10", true}, {"CriaTitulo11", true}, {"CriaTitulo12", true},
};
const EntradaMaquina GrupoTmp[] = {
    {"tempmoviment", "CriaTmpMovimentRede", Banco::RedeTmp},
    {"tempmovitot", "CriaTmpMoviTot", Banco::RedeTmp},
    {"tempicexe", "CriaTmpIcExecutando", Banco::Tmp},
    {"temppizza", "CriaTempPizza", Banco::Tmp},
    {"temptermpizza", "CriaTempTermPizza", Banco::Tmp},
    {"petanimal", "CriaPetAnimal", Banco::Rede, true},
    {"tempmovitot", "CriaTmpMoviTot", Banco::Tmp},
    {"ventp", "CriaMaqVenTp", Banco::Tmp},
    {"tempanalitic", "CriaTmpAnalitic", Banco::Tmp},
    {"tempdre", "CriaTmpDre", Banco::Tmp},
    {"tempempresav", "CriaTmpEmpresaV", Banco::Tmp},
    {"marca", "CriaTmpMarca", Banco::Tmp},
    {"temptree", "CriaTmpTree", Banco::Tmp},
    {"tempvidro", "CriaTmpVidro", Banco::Tmp},
    {"temppagar", "CriaTempPagar", Banco::Tmp},
    {"tempsysfun", "CriaTempSysFun", Banco::Tmp},
    {"tempfimdia", "CriaTmpFimDia", Banco::Tmp},
    {"tempsangria", "CriaTmpSangria", Banco::Tmp},
    {"tempgeral", "CriaTmpGeral", Banco::Tmp},
    {"tempgrafico", "CriaTmpGrafico", Banco::Tmp},
    {"temptexto", "CriaTmpTexto", Banco::Tmp},
    {"tempmoviment", "CriaTmpMoviment", Banco::Tmp},
    {"temprecpag", "CriaTmpRecPag", Banco::Tmp},
    {"tempcodbarra", "CriaTmpCodBarra", Banco::Tmp},
    {"tempetiqueta", "CriaTmpEtiqueta", Banco::Tmp},
    {"tempboleto", "CriaTmpBoleto", Banco::Tmp},
    {"tempsaldo", "CriaTmpSaldo", Banco::Tmp},
    {"tempgrafextrat", "CriaTempGrafExtrat", Banco::Tmp},
    {"tempparcela", "CriaTmpParcela", Banco::Tmp},
    {"tempserial", "CriaTempSerial", Banco::Tmp},
    {"tempdiasemana", "CriaTmpDiaSemana", Banco::Tmp},
    {"tempdistr", "CriaTmpArqDistr", Banco::Tmp},
    {"tempvelocidade", "CriaTmpVelocidade", Banco::Tmp},
    {"tempresumorevenda", "CriaTmpResumoRevenda", Banco::Tmp},
    {"tempkit", "CriaTmpKitTmp", Banco::Tmp},
    {"tempimptab", "CriaTmpImpTab", Banco::Tmp},
    {"tempsangriaof", "CriaTmpSangriaOf", Banco::Tmp},
    {"tempformapagar", "CriaTmpFPagar", Banco::Tmp},
    {"tempreceber", "CriaTmpReceTmp", Banco::Tmp},
    {"tempgiro", "CriaTmpGiro", Banco::Tmp},
    {"temp61", "CriaTmpSint61", Banco::Tmp},
    {"temp61r", "CriaTmpSint61R", Banco::Tmp},
    {"tempsintegra", "CriaTmpSintegra", Banco::Tmp},
    {"tempcustos", "CriaTmpCustos", Banco::Tmp},
    {"temptotpri", "CriaTmpTotPri", Banco::Tmp},
    {"tempmaster", "CriaTmpMaster", Banco::Tmp},
    {"tempagenda", "CriaTmpAgendaTmp", Banco::Tmp},
    {"temptotmes", "CriaTmpTotMes", Banco::Tmp},
    {"tempradio", "CriaTmpRadioTmp", Banco::Tmp},
    {"tempmkt", "CriaTmpRelMkt", Banco::Tmp},
    {"temptabsal", "CriaTmpTabelaSalario", Banco::Tmp},
    {"temptotanali", "CriaTmpTotAnali", Banco::Tmp},
    {"tempdetalhe", "CriaTmpDetalhe", Banco::Tmp},
    {"tempvenda", "CriaTmpVenda", Banco::Tmp},
    {"tempvendadet", "CriaTmpVendaDet", Banco::Tmp},
    {"tempprod", "CriaTmpProdTmp", Banco::Tmp},
    {"tempmatprima", "CriaTmpMatPrimaTmp", Banco::Tmp},
    {"tempfluxo", "CriaTmpFluxo", Banco::Tmp},
    {"temptotalmkt", "CriaTmpTotalMkt", Banco::Tmp},
    {"solicitacaotablet", "CriaTmpSolicitacaoTablet", Banco::Tmp},
    {"tempextrato", "CriaTempExtrato", Banco::Tmp},
    {"tabletpizza", "CriaTmpTabletPizza", Banco::Tmp},
};

const EntradaMaquina GrupoMaq[] = {
    {"cfbalcao", "CriarConfiguracaoBalcao", Banco::Rede},
    {"troperalerta", "CriaMaqTroperAlerta", Banco::Rede},
    {"impdup", "CriaMaqImpDup", Banco::Rede},
    {"ajuste", "CriaLocMaqAjuste", Banco::Rede},
    {"ajustepreco", "CriaLocMaqAjustePreco", Banco::Rede},
    {"chavepostagem", "CriaLocMaqChavePostagem", Banco::Rede},
    {"itbalcao", "CriaLocMaqItBalcao", Banco::Rede},
    {"dadosnf", "CriaLocMaqDadosNF", Banco::Rede},
    {"ictarefa", "CriaLocIcTarefa", Banco::Rede},
    {"maq", "CriaMaq", Banco::Rede},
    {"ventp", "CriaMaqVenTp", Banco::Rede},
    {"petservico", "CriaLocMaqPetServico", Banco::Rede},
    {"itpet", "CriaLocMaqItPet", Banco::Rede},
    {"configversao", "CriaConfigVersao", Banco::Rede},
    {"configcarne", "CriaLocConfigCarne", Banco::Rede},
    {"impcarne", "CriaLocImpCarne", Banco::Rede},
    {"configdp", "CriaLocConfigDp", Banco::Rede},
    {"empresaftp", "CriaLocEmpresaFtp", Banco::Rede},
};

Connection* ConexaoDe(Banco banco)
{
    TQvDb& db = QvDbGlobal();
    switch (banco) {
    case Banco::Rede:
        return &db.Rede;
    case Banco::RedeTmp:
        return &db.RedeTmp;
    case Banco::Tmp:
        return &db.Tmp;
    }
    return &db.Rede;
}

// Runs an entry's creation routine; false for a name that no area registers yet.
bool ChamarMetodo(const QString& metodo, Connection* conexao)
{
    return CriarTabelaRegistrada(metodo, conexao);
}

// An entry whose routine this build lacks creates nothing: its name goes to the list of tables
// not created and to the activity log, and the run reports that it did not complete.
void RegistrarDesconhecida(const QString& metodo)
{
    TEstadoVariaveis& v = EstadoVariaveis();
    if (!v.ArquivoNaoCriado.contains(metodo))
        v.ArquivoNaoCriado << metodo;
    GravarLog("Estruturação", "Rotina de criação inexistente: " + metodo);
}

// The entries of an edition; none for an unknown one.
std::span<const EntradaRede> Edicao(const QString& edicao)
{
    struct
    {
        const char* nome;
        std::span<const EntradaRede> entradas;
    } const edicoes[] = {
        {"Básico", EdicaoBasico}, {"Sindicato", EdicaoSindicato}, {"Pet", EdicaoPet},
        {"Tarvel", EdicaoTarvel}, {"Clínica", EdicaoClinica},     {"Produção", EdicaoProducao},
    };
    for (const auto& e : edicoes)
        if (edicao == QString::fromUtf8(e.nome))
            return e.entradas;
    return {};
}

// The table a shared-table routine makes: its declaration's, when the catalogue holds one
// ("PopularBairros" makes `bairro`), else the routine's name without "Cria".
QString TabelaDaRotina(const QString& metodo)
{
    static const QHash<QString, QString> declaradas = [] {
        QHash<QString, QString> h;
        for (const RotinaCriacao* r : RotinasCatalogo())
            if (r->tabela && !r->tabela->porMaquina)
                h.insert(QString::fromLatin1(r->nome).toLower(),
                         QString::fromLatin1(r->tabela->nome).toLower());
        // A routine whose name tells another table than the one it makes.
        h.insert("criaperiapical", "periapic");
        return h;
    }();
    const QString chave = metodo.toLower();
    if (const auto it = declaradas.find(chave); it != declaradas.end())
        return *it;
    return chave.startsWith("cria") ? chave.mid(4) : chave;
}

QString TabelaDaEntrada(const EntradaRede& e)
{
    return TabelaDaRotina(QString::fromLatin1(e.metodo));
}

// Whether a routine belongs to this machine's or the scratch groups: those make tables under
// the machine's code or in another database, and are found through their groups' words.
bool RotinaDeGrupoMaquina(const QString& metodo)
{
    for (const auto grupo :
         {std::span<const EntradaMaquina>(GrupoTmp), std::span<const EntradaMaquina>(GrupoMaq)})
        for (const EntradaMaquina& e : grupo)
            if (metodo.compare(QString::fromLatin1(e.metodo), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

bool FaltaColuna(Connection& conexao, const QString& tabela, const QString& coluna)
{
    return !ExisteFieldMySql(&conexao, tabela, coluna);
}

} // namespace

QStringList NomesRotinasEstruturacao()
{
    QStringList nomes;
    for (const char* edicao : {"Básico", "Sindicato", "Pet", "Tarvel", "Clínica", "Produção"})
        for (const EntradaRede& e : Edicao(QString::fromUtf8(edicao)))
            nomes << QString::fromLatin1(e.metodo);
    for (const auto grupo :
         {std::span<const EntradaMaquina>(GrupoTmp), std::span<const EntradaMaquina>(GrupoMaq)})
        for (const EntradaMaquina& e : grupo)
            nomes << QString::fromLatin1(e.metodo);
    nomes.removeDuplicates();
    return nomes;
}

QStringList RotinasDesconhecidas()
{
    QStringList desconhecidas;
    for (const QString& nome : NomesRotinasEstruturacao())
        if (!AcharRotinaTabela(nome))
            desconhecidas << nome;
    return desconhecidas;
}

bool EstruturarTabelas(const QString& texto, const QString& edicao, const QString& grupoDado,
                       const QString& filtroDado, int maximo, const QString&)
{
    bool completo = true;
    const auto chamar = [&completo](const char* metodo, Connection* conexao) {
        const QString nome = QString::fromLatin1(metodo);
        if (!ChamarMetodo(nome, conexao)) {
            RegistrarDesconhecida(nome);
            completo = false;
        }
    };
    EstadoVariaveis().ArquivoNaoCriado.clear();
    const QString grupo = grupoDado.toLower();
    const QString filtro = filtroDado.toLower();
    const bool janela = EstadoVariaveis().MostrarProgressoEstrutura == "S" && !grupo.isEmpty();
    if (janela)
        MostrarProgresso("Estruturando tabelas em " + grupo +
                             (texto.isEmpty() ? QString() : " - (" + texto + ")"),
                         {}, 0, maximo, 1);
    // An open re-indexing screen shows the run's tables, its gauge sized for the group.
    IniciarIndexacao(maximo);
    // The catalogue is read once per run: every method of the run compares against it. A whole
    // group follows the one before at once and goes on from its reading, when nothing changed
    // since; a run for one table (a table found missing) reads it anew.
    if (filtro.isEmpty())
        ContinuarCatalogoEstrutura();
    else
        RenovarCatalogoEstrutura();

    // The creates of consecutive routines go to the server together, the last of them once the
    // group's routines have run.
    std::optional<EstruturacaoEmCurso> emCurso;
    emCurso.emplace();
    if (grupo == "tmp" || grupo == "maq") {
        for (const EntradaMaquina& e : grupo == "tmp" ? std::span<const EntradaMaquina>(GrupoTmp)
                                                      : std::span<const EntradaMaquina>(GrupoMaq)) {
            const QString palavra = QString::fromLatin1(e.palavra);
            const bool roda = filtro.isEmpty() || (e.exata ? filtro == palavra : filtro.contains(palavra));
            if (roda)
                chamar(e.metodo, ConexaoDe(e.banco));
        }
    } else if (grupo == "rede") {
        for (const EntradaRede& e : Edicao(edicao)) {
            if (e.soZuzuverida && !EstadoVariaveis().NomeModulo.contains("Zuzuverida"))
                continue;
            if (!filtro.isEmpty() && (e.soCompleta || filtro != TabelaDaEntrada(e)))
                continue;
            chamar(e.metodo, &QvDbGlobal().Rede);
        }
    }
    emCurso.reset();

    // Each run closes the window it opened; the finishing call closes any left.
    if (janela || (texto.isEmpty() && EstadoVariaveis().MostrarProgressoEstrutura == "S"))
        ControlarProgresso({}, "fechar", {}, 0, 0);
    if (texto.isEmpty()) {
        VerificarConfiguracaoBlob();
        Clock::pause(2000);
    }
    return completo;
}

bool CriarTabelaDeclarada(const QString& tabelaDada)
{
    const QString tabela = tabelaDada.trimmed().toLower();
    // The creation routines compare against the catalogue, which still lists what was there.
    RenovarCatalogoEstrutura();
    QStringList feitas;
    const auto criar = [&feitas](const char* metodo, Connection* conexao) {
        const QString nome = QString::fromLatin1(metodo);
        if (!feitas.contains(nome) && CriarTabelaRegistrada(nome, conexao))
            feitas << nome;
    };
    // A table missing is made even when its entry runs only in a full structuring.
    for (const char* edicao : {"Básico", "Sindicato", "Pet", "Tarvel", "Clínica", "Produção"})
        for (const EntradaRede& e : Edicao(QString::fromUtf8(edicao)))
            if (TabelaDaEntrada(e) == tabela)
                criar(e.metodo, &QvDbGlobal().Rede);
    const QString maquina = CodigoMaquina.toLower();
    for (const EntradaMaquina& e : GrupoMaq) {
        const QString palavra = QString::fromLatin1(e.palavra);
        if (tabela == palavra + maquina || tabela == palavra)
            criar(e.metodo, ConexaoDe(e.banco));
    }
    // The shared tables the scratch group makes (the animals) are found missing like any other.
    for (const EntradaMaquina& e : GrupoTmp)
        if (e.banco == Banco::Rede && tabela == QString::fromLatin1(e.palavra))
            criar(e.metodo, ConexaoDe(e.banco));
    // The shared tables no structuring list names (made when something asks for them) are
    // made by their own routine, found by the table it makes.
    if (feitas.isEmpty())
        for (const RotinaTabela* r : RotinasTabelasRegistradas()) {
            const QString nome = QString::fromLatin1(r->nome);
            if (!nome.startsWith("CriaTmp", Qt::CaseInsensitive) && !RotinaDeGrupoMaquina(nome) &&
                TabelaDaRotina(nome) == tabela)
                criar(r->nome, &QvDbGlobal().Rede);
        }
    return !feitas.isEmpty();
}

void EstruturarTabelasLocais(const QString& texto)
{
    TQvDb& db = QvDbGlobal();
    if (FaltaColuna(db.Local, "usuario", "logoff"))
        GenericoDbGlobal().CriaUsuario(&db.Rede);
    if (FaltaColuna(db.Local, "cfblob", "recno"))
        GenericoDbGlobal().CriaCfBlob(&db.Rede);
    IniciarIndexacao(7);
    const bool janela = EstadoVariaveis().MostrarProgressoEstrutura == "S";
    if (janela)
        MostrarProgresso("Estruturando Tabelas Locais " + CodigoMaquina +
                             (texto.isEmpty() ? QString() : " - (" + texto + ")"),
                         {}, 0, 6, 0);
    const QString configGrl = "configgrl" + CodigoMaquina;
    if (FaltaColuna(db.Local, configGrl, "enviarcaixapapel") || FaltaColuna(db.Local, configGrl, "recno"))
        db.CriaConfigMaq();
    if (FaltaColuna(db.Local, "cfgrlblob" + CodigoMaquina, "recno"))
        db.CriaMaqCfGrlBlob();
    if (FaltaColuna(db.Local, "ibptax", "codigo"))
        GenericoDbGlobal().CriaIbptax();
    if (janela)
        ControlarProgresso({}, "fechar", {}, 0, 0);
    Clock::pause(2000);
}

void CriarConfiguracaoBalcao(Connection*)
{
    // This workstation's own table, in its own database: it is brought up to its columns, never
    // dropped (a shared server may hold other machines' tables of the same word), and it holds
    // exactly one row, the header the counter or the cash desk is filling in.
    const QString tabela = "cfbalcao" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Cliente", "varchar", "60"},
        {"Vendedor", "varchar", "40"},
        {"endereco", "longblob"},
        {"TipoPreco", "varchar", "1"},
        {"FormaPagamento", "varchar", "30"},
        {"LimiteCredito", "double", "16,4"},
        {"Pagamento1", "double", "16,4"},
        {"Pagamento2", "double", "16,4"},
        {"Pagamento3", "double", "16,4"},
        {"Pagamento4", "double", "16,4"},
        {"Pagamento5", "double", "16,4"},
        {"Pagamento6", "double", "16,4"},
        {"Pagamento7", "double", "16,4"},
        {"Pagamento8", "double", "16,4"},
        {"Pagamento9", "double", "16,4"},
        {"Pagamento10", "double", "16,4"},
        {"Pagamento11", "double", "16,4"},
        {"Pagamento12", "double", "16,4"},
        {"Forma1", "varchar", "30"},
        {"Forma2", "varchar", "30"},
        {"Forma3", "varchar", "30"},
        {"Forma4", "varchar", "30"},
        {"Forma5", "varchar", "30"},
        {"Forma6", "varchar", "30"},
        {"Forma7", "varchar", "30"},
        {"Forma8", "varchar", "30"},
        {"Forma9", "varchar", "30"},
        {"Forma10", "varchar", "30"},
        {"Forma11", "varchar", "30"},
        {"Forma12", "varchar", "30"},
        {ColunasPrazosPagamento},
        {"Desconto", "double", "16,4"},
        {"TipoVenda", "varchar", "20"},
        {"Total", "double", "16,4"},
        {"Numero", "varchar", "20"},
        {ColunasParcelasPagamento},
        {"CPF", "varchar", "14"},
        {"obs", "longblob"},
    });
    CriaArquivoSql(TipoBancoLocal, tabela);
    if (TabelaSemRegistros(tabela, TipoBancoLocal))
        ExecutaSqlLocal("insert into " + tabela + " (Cliente,vendedor)   VALUES ('','')");
}

void VerificarConfiguracaoMaquina()
{
    TQvDb& db = QvDbGlobal();
    if (FaltaColuna(db.Local, "usuario", "logoff"))
        GenericoDbGlobal().CriaUsuario(&db.Rede);
    CodigoMaquina = CodigoMaquina.toLower();
    NomearTabelasConfiguracao();
    if (FaltaColuna(db.Local, NomeTabelaConfigGrl, "enviarcaixapapel") ||
        FaltaColuna(db.Local, NomeTabelaConfigGrl, "recno")) {
        const bool aviso = EstadoVariaveis().MostrarProgressoEstrutura != "N";
        if (aviso)
            MostrarAlerta("Criando configuração...", 0);
        db.CriaConfigMaq();
        if (aviso)
            MostrarAlerta({}, 0);
    }
    MontarNomesTabelasTemporarias();
}

void VerificarConfiguracaoBlob()
{
    // A database without the flags table gets it (seeded from the list) rather than the
    // missing-table stop of the query below.
    if (FaltaColuna(QvDbGlobal().Rede, "cfblob", "data"))
        GenericoDbGlobal().CriaCfBlob(&QvDbGlobal().Rede);
    Dataset q(&QvDbGlobal().Rede);
    const bool antigas = AbrirSql(q, &QvDbGlobal().Rede,
                                  "select recno from cfblob where data<" + DataSql(DataRevisaoConfigBase) +
                                      " or data is null") &&
                         !q.isEmpty();
    q.close();
    if (antigas)
        SincronizarConfigBase(false);
    if (FaltaColuna(QvDbGlobal().Local, "ibptax", "codigo"))
        GenericoDbGlobal().CriaIbptax();
}

void VerificarTabelasLocais()
{
    TQvDb& db = QvDbGlobal();
    if (!ExisteArquivoMySql(&db.Local, "select SaldoRecalculado from ajuste" + CodigoMaquina + " limit 0"))
        ChamarMetodo("CriaLocMaqAjuste", &db.Local);
    if (!ExisteArquivoMySql(&db.Local, "select empresa from temppagar" + CodigoMaquina + " limit 0"))
        ChamarMetodo("CriaTempPagar", &db.Local);
    if (!ExisteArquivoMySql(&db.Local, "select EnviarCaixaPapel from configgrl" + CodigoMaquina + " limit 0"))
        db.CriaConfigMaq({}, &db.Local);
    if (FaltaColuna(db.Local, "usuario", "logoff"))
        GenericoDbGlobal().CriaUsuario(&db.Rede);
    NomeTabelaCfgrlblob = "cfgrlblob" + CodigoMaquina;
    if (FaltaColuna(db.Local, NomeTabelaCfgrlblob, "recno")) {
        db.CriaConfigMaq();
        if (FaltaColuna(db.Local, NomeTabelaCfgrlblob, "recno"))
            db.CriaMaqCfGrlBlob();
    } else if (TabelaSemRegistros(NomeTabelaCfgrlblob, "local", "recno")) {
        // The machine's options go in whole or not at all: a first seed cut short (the program
        // stopped, the server refused a row) left the table empty, and it is seeded again now.
        db.CriaMaqCfGrlBlob();
    }
    Dataset q(&db.Local);
    const bool antigas = AbrirSql(q, &db.Local,
                                  "select recno from " + NomeTabelaCfgrlblob + " where data<" +
                                      DataSql(DataRevisaoConfigMaquina) + " or data is null") &&
                         !q.isEmpty();
    q.close();
    if (antigas)
        SincronizarConfigMaquina();
}
