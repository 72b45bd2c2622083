// Software-house tables: development projects and their stages, releases and documentation,
// customer contracts and implantation, the hosted offers, the e-mail queue, notices and remote
// work. Only the project table is made by the structuring run; the others when called.
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "schema/generico_db.h"
#include "schema/sementes.h"
#include "schema/table_registry.h"

namespace {

const Coluna ColunasLookupProjeto[] = {
    {"Recno", "int"},
    {"descricao", "varchar", "20"},
};

void CriaProjeto(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Numero", "varchar", "20"},
        {"Data", "date"},
        {"Projeto", "varchar", "60"},
        {"TipoProjeto", "int"},
        {"DescritivaResumo", "longblob"},
        {"RegraNegocioGeral", "longblob"},
        {"AnaliseRequisitoGeral", "longblob"},
        {"Inicio", "date"},
        {"PrazoConclusao", "date"},
        {"Conclusao", "date"},
        {"id_criador", "int"},
        {"id_responsavel", "int"},
        {"id_solicitante", "int"},
        {"nomearqdetalhado", "varchar", "20"},
        {"nomearqregranegocio", "varchar", "20"},
        {"nomearqrequisito", "varchar", "20"},
        {"nomearqprototipo", "varchar", "20"},
        {"parlenk", "varchar", "20"},
        {"setor", "varchar", "30"},
        {"Cliente", "varchar", "60"},
        {"Modulo", "varchar", "20"},
        {"solicitante", "varchar", "40"},
        {"Responsavel", "varchar", "40"},
        {"importancia", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "projeto", conexao);
    CriarIndices(TipoBancoRede, "projeto", "PrjPlk", "parlenk");
}

void CriaProjetoEtapa(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"parlenk", "varchar", "20"},
        {"Numero", "varchar", "20"},
        {"id_origem", "int"},
        {"id_solucionador", "int"},
        {"id_responsavel", "int"},
        {"id_Tipo", "int"},
        {"idc_perfil", "varchar", "15"},
        {"id_cliente", "int"},
        {"Cliente", "varchar", "60"},
        {"Etapa", "varchar", "60"},
        {"Modulo", "varchar", "30"},
        {"versaoproblema", "varchar", "15"},
        {"versaocompleta", "varchar", "15"},
        {"criador", "varchar", "40"},
        {"Responsavel", "varchar", "40"},
        {"Solucionador", "varchar", "40"},
        {"DescricaoResumida", "longblob"},
        {"RegraNegocio", "longblob"},
        {"AnaliseRequisito", "longblob"},
        {"DicionarioDados", "longblob"},
        {"InicioEtapa", "datetime"},
        {"FimEtapa", "datetime"},
        {"PrazoEtapa", "datetime"},
        {"UsoHora", "int"},
        {"HoraHomem", "int"},
        {"nomearqdetalhado", "varchar", "20"},
        {"nomearqregranegocio", "varchar", "20"},
        {"nomearqrequisito", "varchar", "20"},
        {"nomearqprototipo", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "projetoetapa", conexao);
    CriarIndices(TipoBancoRede, "projetoetapa", "EtapaPlk", "parlenk");
}

void CriaProjetoEtapaAnexo(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Numero", "varchar", "20"},
        {"arquivocaminho", "varchar", "150"},
        {"arquivoatualizado", "datetime"},
        {"arquivotipo", "varchar", "40"},
        {"atendente", "varchar", "40"},
        {"Solucionador", "varchar", "40"},
        {"Lido", "datetime"},
        {"Ciente", "datetime"},
        {"Fim", "datetime"},
        {"obs", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "projetoetapaanexo", conexao);
    CriarIndices(TipoBancoRede, "projetoetapaanexo", "Numero", "Numero");
    CriarIndices(TipoBancoRede, "projetoetapaanexo", "AnNumeroSol", "Numero,Solucionador");
}

void CriaProjetoEtapaInfo(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"etapa", "varchar", "20"},
        {"Numero", "varchar", "20"},
        {"setor", "int"},
        {"atendente", "varchar", "40"},
        {"atendenteorigem", "varchar", "40"},
        {"Inicio", "datetime"},
        {"Lido", "datetime"},
        {"Ciente", "datetime"},
        {"Andamento", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "projetoetapainfo", conexao);
    CriarIndices(TipoBancoRede, "projetoetapainfo", "prjetpinfnum", "Numero");
    CriarIndices(TipoBancoRede, "projetoetapainfo", "prjetpinfetp", "etapa");
    CriarIndices(TipoBancoRede, "projetoetapainfo", "prjetpinfetpat", "etapa,atendente");
}

void CriaProjetoEtapaDebug(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_etapa", "int"},
        {"Numero", "varchar", "20"},
        {"atendenteorigem", "varchar", "40"},
        {"solucionador", "varchar", "40"},
        {"Inicio", "datetime"},
        {"Lido", "datetime"},
        {"Ciente", "datetime"},
        {"fim", "datetime"},
        {"script", "varchar", "60"},
        {"obs", "longblob"},
        {"programador", "varchar", "40"},
        {"nomearquivo", "varchar", "40"},
        {"arquivoatualizado", "datetime"},
        {"status", "varchar", "10"},
    });
    CriaArquivoSql(TipoBancoRede, "projetoetapadebug", conexao);
    CriarIndices(TipoBancoRede, "projetoetapadebug", "Numero", "Numero");
}

void CriaProjetoOcorrencia(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_etapa", "int"},
        {"tipo", "varchar", "15"},
        {"Solucionador", "varchar", "40"},
        {"DataHoraInicio", "datetime"},
        {"DataHoraFim", "datetime"},
        {"Descricao", "longblob"},
        {"duracaomin", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "projetoocorrencia", conexao);
}

void CriaProjetoEtapaScript(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"script", "varchar", "60"},
        {"modulos", "blob"},
        {"arquivonome", "varchar", "60"},
        {"Descricao", "longblob"},
        {"scriptprogramador", "longblob"},
        {"duracaoestimada", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "projetoetapascript", conexao);
    CriarIndices(TipoBancoRede, "projetoetapascript", "script", "script");
}

void CriaProjetoTabTipo(Connection* conexao)
{
    DeclararColunas(ColunasLookupProjeto);
    CriaArquivoSql(TipoBancoRede, "projetotabtipo", conexao);
    CriarIndices(TipoBancoRede, "projetotabtipo", "descricao", "descricao");
}

void CriaProjetoTabOrigem(Connection* conexao)
{
    DeclararColunas(ColunasLookupProjeto);
    CriaArquivoSql(TipoBancoRede, "projetotaborigem", conexao);
    CriarIndices(TipoBancoRede, "projetotaborigem", "descricao", "descricao");
}

void CriaVersao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Modulo", "varchar", "30"},
        {"versao", "varchar", "5"},
        {"versaocompleta", "varchar", "15"},
        {"NomeResumido", "varchar", "15"},
        {"DataPrimeiraVersao", "date"},
        {"DataVersaoAtual", "datetime"},
        {"link", "varchar", "100"},
        {"exibir", "varchar", "1"},
        {"so", "varchar", "10"},
        {"local", "varchar", "10"},
        {"descricao", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "versao", conexao);
}

void CriaBeta(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Modulo", "varchar", "100"},
        {"versaocompleta", "varchar", "15"},
        {"NomeResumido", "varchar", "15"},
        {"DataHoraAtualizacao", "datetime"},
        {"click", "varchar", "10"},
        {"link", "varchar", "100"},
        {"Funcao", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "beta", conexao);
}

void CriaHomologada(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Modulo", "varchar", "50"},
        {"versaocompleta", "varchar", "5"},
        {"DataVersaoAtual", "datetime"},
        {"click", "varchar", "10"},
        {"link", "varchar", "100"},
        {"estado", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "homologada", conexao);
}

void CriaManual(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Modulo", "varchar", "100"},
        {"DataHoraAtualizacao", "datetime"},
        {"click", "varchar", "10"},
        {"link", "varchar", "100"},
        {"Funcao", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "manual", conexao);
}

void CriaModulos(Connection* conexao)
{
    DeclararColunas({
        {"recno", "int"},
        {"Modulo", "varchar", "30"},
        {"visivel", "varchar", "1"},
        {"ativo", "varchar", "1"},
        {"sigla", "varchar", "20"},
        {"tech", "varchar", "20"},
        {"versao", "varchar", "12"},
        {"Localsoftware", "blob"},
        {"instalador", "varchar", "140"},
        {"link", "varchar", "70"},
        {"dominio", "varchar", "70"},
        {"data", "date"},
        {"funcao", "blob"},
        {"nomedownload", "varchar", "30"},
        {"adesao", "double", "16,2"},
        {"Migracao", "double", "16,2"},
        {"treinamentoRemoto", "double", "16,2"},
        {"treinamentoPresencial", "double", "16,2"},
        {"precoaluguel", "double", "16,2"},
        {"PrecoMes01", "double", "16,2"},
        {"PrecoMes02", "double", "16,2"},
        {"PrecoMes03", "double", "16,2"},
        {"PrecoSemestral01", "double", "16,2"},
        {"PrecoAnual01", "double", "16,2"},
    });
    CriaArquivoSql(TipoBancoRede, "modulos", conexao);
}

void CriaVideoAula(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"modulo", "varchar", "50"},
        {"titulo", "varchar", "100"},
        {"datahora", "datetime"},
        {"resumo", "longblob"},
        {"localweb", "varchar", "200"},
    });
    CriaArquivoSql(TipoBancoRede, "videoaula", conexao);
    CriarIndices(TipoBancoRede, "videoaula", "videoaula", "modulo");
}

void CriaTreinamento(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Data", "date"},
        {"Titulo", "varchar", "50"},
        {"Modulo", "varchar", "30"},
        {"versao", "varchar", "10"},
        {"conteudobasico", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "treinamento", conexao);
}

void CriaCliCont(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Atual", "varchar", "3"},
        {"id_cliente", "int"},
        {"Cliente", "varchar", "60"},
        {"Email", "varchar", "100"},
        {"DataPrimeiroContrato", "date"},
        {"Inicio", "date"},
        {"Termino", "date"},
        {"DiaVencimento", "int"},
        {"Valor", "double", "16,4"},
        {"Tipo", "varchar", "60"},
        {"AutoAtualiza", "varchar", "1"},
        {"NumeroContrato", "varchar", "7"},
        {"Vendedor", "varchar", "40"},
        {"TipoSenha", "varchar", "40"},
        {"Status", "varchar", "20"},
        {"Comissao", "double", "16,4"},
        {"DataCancelado", "date"},
        {"id_motivocancelamento", "varchar", "50"},
        {"MotivoCancelamento", "varchar", "50"},
        {"UltimoContato", "date"},
        {"QuemContactou", "varchar", "40"},
        {"QtdeOficial", "int"},
        {"Versao", "varchar", "5"},
        {"VersaoDireito", "varchar", "5"},
        {"VersaoContrato", "varchar", "10"},
        {"VersaoAtual", "varchar", "5"},
        {"ContratoObservacao", "longblob"},
        {"qtdemeses", "varchar", "2"},
        {"GraduacaoCliente", "int"},
        {"QtdeSalarioMinimo", "double", "16,4"},
        {"Familia", "varchar", "20"},
        {"Motivo", "blob"},
        {"TEF", "varchar", "1"},
        {"DataSuporteGratis", "date"},
        {"DataSuporteImplantacao", "date"},
        {"ClienteDesde", "date"},
        {"DataAssinaturaContrato", "date"},
        {"DataAssinaturaContratoPrevisao", "date"},
        {"DataInstalacao", "date"},
        {"DataInstalacaoPrevisao", "date"},
        {"PrazoImplantacao", "date"},
        {"ImplantacaoObservacao", "longblob"},
        {"Perfil", "blob"},
        {"novoperfil", "longblob"},
        {"ContratoRevenda", "varchar", "1"},
        {"LinkContrato", "varchar", "100"},
        {"LinkAcordoP", "varchar", "100"},
        {"LinkAcordoR", "varchar", "100"},
        {"nfes", "varchar", "1"},
    });
    CriaArquivoSql(TipoBancoRede, "clicont", conexao);
    ExecutaSql("update clicont set DataPrimeiroContrato=inicio where DataPrimeiroContrato is null");
    CriarIndices(TipoBancoRede, "clicont", "clicont", "cliente");
    CriarIndices(TipoBancoRede, "clicont", "numcont", "numerocontrato");
}

void CriaImplantacaoAndamento(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Id_CliCont", "int"},
        {"Data", "datetime"},
        {"descricao", "varchar", "100"},
    });
    CriaArquivoSql(TipoBancoRede, "implantacaoandamento", conexao);
    CriarIndices(TipoBancoRede, "implantacaoandamento", "implantacaoandamento", "id_clicont");
}

void CriaImplantacaoTreinamento(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Id_CliCont", "int"},
        {"Id_Treinamento", "int"},
        {"Data", "datetime"},
        {"observacao", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "implantacaotreinamento", conexao);
    CriarIndices(TipoBancoRede, "implantacaotreinamento", "implantacaotreinamento", "Id_Treinamento");
}

void CriaQvRenovar(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"tipo", "varchar", "15"},
        {"Origem", "varchar", "60"},
        {"qtde", "int"},
        {"id_cliente", "int"},
        {"ValorAtual", "double", "16,2"},
        {"ValorNovo", "double", "16,2"},
        {"ValorReajusteReais", "double", "16,2"},
        {"ValorReajustePer", "double", "16,2"},
        {"QuemReajustou", "varchar", "40"},
        {"QuandoReajustou", "datetime"},
        {"QuemEnviouBoleto", "varchar", "40"},
        {"QuandoEnviou", "datetime"},
        {"QuemConfirmouRecebimento", "varchar", "40"},
        {"QuandoConfirmou", "datetime"},
        {"ContatoQuemConfirmouRecebimento", "varchar", "40"},
    });
    CriaArquivoSql(TipoBancoRede, "QvRenovar", conexao);
    CriarIndices(TipoBancoRede, "QvRenovar", "QvRenovarCliente", "id_cliente");
}

void CriaTipoSoftware(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "tiposoftware", conexao);
    if (TabelaVazia("tiposoftware", "descricao"))
        InserirValores("tiposoftware", "descricao", {"Aerovo", "Web Produção", "Web Teste"});
}

void CriaWebHospedagem(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"hospedagem", "varchar", "40"},
        {"tiposervidor", "int"},
        {"perfil", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "webhospedagem", conexao);
    CriarIndices(TipoBancoRede, "webhospedagem", "webhospedagem", "hospedagem");
}

void CriaWebServidor(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_hospedagem", "int"},
        {"id_tiposervidor", "int"},
        {"tiposervidor", "int"},
        {"HostNameId", "varchar", "30"},
        {"MySqlPasta", "varchar", "20"},
        {"MySqlLogin", "varchar", "20"},
        {"MySqlSenha", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "webservidor", conexao);
    CriarIndices(TipoBancoRede, "webservidor", "webservidor", "id_hospedagem");
}

void CriaDskPasta(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Id_servidor", "int"},
        {"id_tiposoftware", "int"},
        {"MySqlPasta", "varchar", "20"},
        {"MySqlLogin", "varchar", "20"},
        {"MySqlSenha", "varchar", "20"},
        {"id_Situacao", "int"},
        {"DataCriacao", "datetime"},
        {"DataInicializada", "datetime"},
        {"DataAtualizada", "datetime"},
        {"DataAtivada", "datetime"},
        {"DataDesativada", "datetime"},
        {"DataLimiteDesativada", "date"},
        {"UltimoAcesso", "datetime"},
    });
    CriaArquivoSql(TipoBancoRede, "dskpasta", conexao);
    CriarIndices(TipoBancoRede, "dskpasta", "dskPasta", "MySqlPasta");
}

void CriaDskTelbStatus(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "20"},
        {"tipofim", "varchar", "1"},
        {"exibirativo", "varchar", "1"},
    });
    CriaArquivoSql(TipoBancoRede, "dsktelbstatus", conexao);
    CriarIndices(TipoBancoRede, "dsktelbstatus", "dskdescricao", "descricao");
    if (TabelaVazia("dsktelbstatus"))
        InserirValores(
            "dsktelbstatus", "descricao",
            {"Ativo", "Matriz", "Filial", "Cancelado", "Cortesia", "Testando", "Faliu", "Fim de teste"});
}

void CriaWebCliente(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"LoginEmail", "varchar", "150"},
        {"NomeArquivoCliente", "varchar", "20"},
        {"id_tiposoftware", "int"},
        {"id_pasta", "int"},
        {"id_servidor", "int"},
        {"id_hospedagem", "int"},
        {"id_cliente", "int"},
        {"id_clientepotencial", "int"},
        {"id_empresa", "int"},
        {"id_status", "int"},
        {"NumeroContrato", "varchar", "7"},
        {"Tipo", "varchar", "20"},
        {"Inicio", "date"},
        {"Termino", "date"},
        {"QtdeSalarioMinimo", "double", "16,4"},
        {"QtdeDolar", "double", "16,4"},
        {"Familia", "varchar", "20"},
        {"Adesao", "double", "16,2"},
        {"hospedagem", "double", "16,2"},
        {"mensalidade", "double", "16,2"},
        {"desconto", "double", "16,2"},
        {"Observacao", "longblob"},
        {"AvisoVencimento", "date"},
        {"AvisoDebito", "date"},
        {"DataBloqueio", "date"},
    });
    CriaArquivoSql(TipoBancoRede, "webcliente", conexao);
    CriarIndices(TipoBancoRede, "webcliente", "webcliente", "LoginEmail");
}

void CriaDskTelbModulo(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_webcliente", "int"},
        {"id_vendedor", "int"},
        {"id_removedor", "int"},
        {"Modulo", "varchar", "30"},
        {"qtde", "int"},
        {"Preco", "double", "16,2"},
        {"inclusao", "date"},
        {"expira", "date"},
    });
    CriaArquivoSql(TipoBancoRede, "dsktelbmodulo", conexao);
    CriarIndices(TipoBancoRede, "dsktelbmodulo", "climod", "id_webcliente,Modulo");
}

void CriaPtEmailEnviar(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"objeto", "varchar", "100"},
        {"Origem", "varchar", "70"},
        {"Email", "varchar", "150"},
        {"Email2", "varchar", "150"},
        {"Nome", "varchar", "100"},
        {"Assunto", "varchar", "60"},
        {"Recebido", "datetime"},
        {"Enviar", "datetime"},
        {"Enviado", "datetime"},
        {"LocalArq", "varchar", "100"},
        {"NomeArq", "varchar", "100"},
        {"marca", "varchar", "20"},
        {"capturado", "varchar", "80"},
    });
    CriaArquivoSql(TipoBancoRede, "ptemailenviar", conexao);
    CriarIndices(TipoBancoRede, "ptemailenviar", "capturado", "capturado");
}

void CriaNivaroAviso(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Id_Aviso", "int"},
        {"Tipo", "varchar", "40"},
        {"DataHoraAviso", "datetime"},
        {"Descritiva", "longblob"},
        {"localweb", "varchar", "200"},
    });
    CriaArquivoSql(TipoBancoRede, "nivaroaviso", conexao);
}

void CriaHomeWork(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_vendedor", "int"},
        {"Atividade", "varchar", "70"},
        {"datahora", "datetime"},
        {"paradainicio", "datetime"},
        {"paradafim", "datetime"},
        {"localprint", "varchar", "200"},
        {"localfoto", "varchar", "200"},
    });
    CriaArquivoSql(TipoBancoRede, "homework", conexao);
    CriarIndices(TipoBancoRede, "homework", "id_vendedor", "id_vendedor");
    CriarIndices(TipoBancoRede, "homework", "Atividade", "Atividade");
}

} // namespace

std::span<const RotinaTabela> RotinasTabelasSoftwareHouse()
{
    static constexpr RotinaTabela rotinas[] = {
        {"CriaProjeto", CriaProjeto},
        {"CriaProjetoEtapa", CriaProjetoEtapa},
        {"CriaProjetoEtapaAnexo", CriaProjetoEtapaAnexo},
        {"CriaProjetoEtapaInfo", CriaProjetoEtapaInfo},
        {"CriaProjetoEtapaDebug", CriaProjetoEtapaDebug},
        {"CriaProjetoOcorrencia", CriaProjetoOcorrencia},
        {"CriaProjetoEtapaScript", CriaProjetoEtapaScript},
        {"CriaProjetoTabTipo", CriaProjetoTabTipo},
        {"CriaProjetoTabOrigem", CriaProjetoTabOrigem},
        {"CriaVersao", CriaVersao},
        {"CriaBeta", CriaBeta},
        {"CriaHomologada", CriaHomologada},
        {"CriaManual", CriaManual},
        {"CriaModulos", CriaModulos},
        {"CriaVideoAula", CriaVideoAula},
        {"CriaTreinamento", CriaTreinamento},
        {"CriaCliCont", CriaCliCont},
        {"CriaImplantacaoAndamento", CriaImplantacaoAndamento},
        {"CriaImplantacaoTreinamento", CriaImplantacaoTreinamento},
        {"CriaQvRenovar", CriaQvRenovar},
        {"CriaTipoSoftware", CriaTipoSoftware},
        {"CriaWebHospedagem", CriaWebHospedagem},
        {"CriaWebServidor", CriaWebServidor},
        {"CriaDskPasta", CriaDskPasta},
        {"CriaDskTelbStatus", CriaDskTelbStatus},
        {"CriaWebCliente", CriaWebCliente},
        {"CriaDskTelbModulo", CriaDskTelbModulo},
        {"CriaPtEmailEnviar", CriaPtEmailEnviar},
        {"CriaNivaroAviso", CriaNivaroAviso},
        {"CriaHomeWork", CriaHomeWork},
    };
    return rotinas;
}
