// Organizer and messenger tables: activities and their progress, messages and reminders, the
// visit agenda, after-sale follow-ups and customer contacts, tablet requests.
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/sementes.h"
#include "schema/table_registry.h"

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

const Coluna ColunasAndamento[] = {
    {"Recno", "int"},
    {"setor", "int"},
    {"id_setor", "int"},
    {"atendente", "varchar", "40"},
    {"atendenteorigem", "varchar", "40"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Inicio", "datetime"},
    {"Lido", "datetime"},
    {"Ciente", "datetime"},
    {"InicioTrabalho", "datetime"},
    {"Fim", "datetime"},
    {"Prazo", "datetime"},
    {"Andamento", "longblob"},
    {"arquivocaminho", "varchar", "150"},
    {"arquivotipo", "varchar", "20"},
    {"arquivoatualizado", "datetime"},
    {"arquivovisto", "datetime"},
    {"Alerta", "datetime"},
    {"Remarcado", "int"},
    {"QtdeSolucao", "int"},
    {"checado", "char", "1"},
    {"tipo", "char", "1"},
};
const Coluna ColunasAnexoAtendimento[] = {
    {"Recno", "int"},
    {"id_Atendimento", "integer"},
    {"arquivocaminho", "varchar", "150"},
    {"arquivoatualizado", "datetime"},
    {"arquivotipo", "varchar", "20"},
    {"atendente", "varchar", "40"},
    {"obs", "longblob"},
};
const Coluna ColunasConversa[] = {
    {"Recno", "int"},
    {"usuarioorigem", "varchar", "40"},
    {"usuariodestino", "varchar", "40"},
    {"DataHoraEnviado", "datetime"},
    {"DataHoraRecebido", "datetime"},
    {"assunto", "longblob"},
};
const Coluna ColunasLembrete[] = {
    {"Recno", "int"},
    {"numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"usuarioorigem", "varchar", "40"},
    {"usuariodestino", "varchar", "40"},
    {"DataHoraEnviado", "datetime"},
    {"DataHoraLido", "datetime"},
    {"DataHoraArquivar", "datetime"},
    {"assunto", "longblob"},
    {"DataHoraLembrar", "datetime"},
    {"prioridade", "varchar", "20"},
    {"LembrarTimer", "int"},
};
const Coluna ColunasOcorrencia[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Cliente", "varchar", "60"},
    {"id_cliente", "int"},
    {"Ocorrencia", "varchar", "40"},
    {"id_ocorrencia", "int"},
    {"Operador", "varchar", "40"},
    {"id_vendedor", "int"},
    {"Documento", "varchar", "20"},
    {"DataHoraContato", "datetime"},
    {"Contato", "varchar", "20"},
    {"Observacao", "blob"},
    {"DataHoraRetornar", "datetime"},
    {"DataHoraConcluido", "datetime"},
    {"marca", "varchar", "1"},
    {"Tipo", "varchar", "1"},
};

// The result centre and account pairs a new database starts with, each inserted only when both
// names exist in the finance tables.
void SemearPriSec()
{
    // The account lists are owned by the pairs: an initializer_list member would point at arrays
    // that end with the initialisation.
    const std::pair<const char*, QStringList> pares[] = {
        {"ADMINISTRATIVO", {"ALUGUEL", "TELEFONE", "ELETRICIDADE"}},
        {"PESSOAL", {"FGTS", "INSS", "FERIAS", "SALARIO"}},
        {"VENDAS", {"VENDA DE PRODUTOS"}},
        {"COMERCIAL", {"SERVICOS PRESTADOS"}},
    };
    Connection* rede = &QvDbGlobal().Rede;
    // An edition without the finance tables has no names to pair: looking them up would stop
    // the program on a missing table.
    if (!ExisteArquivoMySql(rede, "select id_CentroResultado,descricao from ccustop limit 0") ||
        !ExisteArquivoMySql(rede, "select id_PlanoConta,descricao from ccustos limit 0"))
        return;
    // The pairs go in whole or not at all where the table takes one unit of work: a start stopped
    // among them is completed by the next, which finds the table empty.
    const auto escrever = [&](const std::function<void(const QString&)>& inserir) {
        for (const auto& [principal, secundarios] : pares) {
            const QString centro = BuscarCampo("ccustop", rede, "descricao", principal, "id_CentroResultado");
            for (const QString& secundario : secundarios) {
                const QString conta = BuscarCampo("ccustos", rede, "descricao", secundario, "id_PlanoConta");
                if (centro.isEmpty() || conta.isEmpty())
                    continue;
                inserir(
                    "insert into prisec (Principal,Secundario,id_CentroResultado,id_PlanoConta) VALUES (" +
                    ColocarAspas(principal) + "," + ColocarAspas(secundario) + "," + centro + "," + conta +
                    ")");
            }
        }
    };
    // In the unit the pairs go in one insert; where the unit is refused, one by one as ever.
    const auto umaAUma = [](const QString& sql) { ExecutaSql(sql); };
    const bool feita = SemearNumaUnidade([&] {
        QStringList insercoes;
        escrever([&](const QString& sql) { insercoes << sql; });
        for (const QString& sql : InsercoesEmLotes(insercoes))
            ExecutaSql(sql);
    });
    if (!feita && TabelaVazia("prisec"))
        escrever(umaAUma);
}

void CriaAtendCli(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"classificacao", "varchar", "2"},
        {"id_cliente", "int"},
        {"id_clipot", "int"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"Inicio", "datetime"},
        {"PrevisaoConclusao", "datetime"},
        {"Fim", "datetime"},
        {"RetornoCliente", "datetime"},
        {"Duracao", "varchar", "12"},
        {"Atendente", "varchar", "40"},
        {"Sistema", "varchar", "20"},
        {"Versao", "varchar", "15"},
        {"Cliente", "varchar", "60"},
        {"ResumoProblema", "varchar", "100"},
        {"Contato", "varchar", "40"},
        {"Responsavel", "varchar", "40"},
        {"Problema", "longblob"},
        {"Solucao", "longblob"},
        {"Prioridade", "varchar", "30"},
        {"PrazoConclusao", "datetime"},
        {"Situacao", "blob"},
        {"Total", "double", "16,4"},
        {"DescontoTotal", "double", "16,4"},
        {"Objeto", "varchar", "40"},
        {"Assunto", "varchar", "100"},
        {"perfil", "varchar", "80"},
        {"Privado", "char", "1"},
        {"Sugestao", "longblob"},
        {"Setor", "varchar", "30"},
        {"Som", "varchar", "50"},
        {"Alerta", "datetime"},
        {"Remarcado", "int"},
        {"nf", "varchar", "10"},
        {"CobradoDolmex", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "atendcli", conexao);
    CriarIndices(TipoBancoRede, "atendcli", "Numero", "Numero");
    CriarIndices(TipoBancoRede, "atendcli", "objeto", "objeto");
}

void CriaConcluid(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Cliente", "varchar", "60"},
        {"id_cliente", "int"},
        {"id_clipot", "int"},
        {"classificacao", "varchar", "2"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"Inicio", "datetime"},
        {"PrevisaoConclusao", "datetime"},
        {"Fim", "datetime"},
        {"RetornoCliente", "datetime"},
        {"Duracao", "varchar", "12"},
        {"Atendente", "varchar", "40"},
        {"Sistema", "varchar", "20"},
        {"Versao", "varchar", "15"},
        {"ResumoProblema", "varchar", "100"},
        {"Contato", "varchar", "40"},
        {"Responsavel", "varchar", "40"},
        {"Problema", "longblob"},
        {"Solucao", "longblob"},
        {"Prioridade", "varchar", "30"},
        {"PrazoConclusao", "date"},
        {"Situacao", "blob"},
        {"Total", "double", "16,4"},
        {"DescontoTotal", "double", "16,4"},
        {"Objeto", "varchar", "40"},
        {"Assunto", "varchar", "100"},
        {"perfil", "varchar", "80"},
        {"Privado", "char", "1"},
        {"Sugestao", "longblob"},
        {"Setor", "varchar", "30"},
        {"Som", "varchar", "50"},
        {"Alerta", "datetime"},
        {"Remarcado", "int"},
        {"nf", "varchar", "10"},
        {"CobradoDolmex", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "concluid", conexao);
    CriarIndices(TipoBancoRede, "concluid", "Numero", "Numero");
}

void CriaAndamAT(Connection* conexao)
{
    DeclararColunas(ColunasAndamento);
    CriaArquivoSql(TipoBancoRede, "andamat", conexao);
    CriarIndices(TipoBancoRede, "andamat", "Numero", "Numero");
}

void CriaAndamHS(Connection* conexao)
{
    DeclararColunas(ColunasAndamento);
    CriaArquivoSql(TipoBancoRede, "andamhs", conexao);
    CriarIndices(TipoBancoRede, "andamhs", "Numero", "Numero");
}

void CriaAtendcliAnexo(Connection* conexao)
{
    DeclararColunas(ColunasAnexoAtendimento);
    CriaArquivoSql(TipoBancoRede, "atendclianexo", conexao);
    CriarIndices(TipoBancoRede, "atendclianexo", "id_Atendimento", "id_Atendimento");
}

void CriaConcluidAnexo(Connection* conexao)
{
    DeclararColunas(ColunasAnexoAtendimento);
    CriaArquivoSql(TipoBancoRede, "concluidanexo", conexao);
    CriarIndices(TipoBancoRede, "concluidanexo", "id_Atendimento", "id_Atendimento");
}

void CriaParlenkClassificacao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"classificacao", "varchar", "2"},
        {"Descricao", "varchar", "60"},
        {"Simbolo", "blob"},
        {"comando", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "parlenkclassificacao", conexao);
}

void CriaAssunto(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Assunto", "varchar", "100"},
        {"Descricao", "longblob"},
        {"pontuacao", "int"},
        {"prazo", "int"},
        {"exibirsite", "varchar", "1"},
    });
    CriaArquivoSql(TipoBancoRede, "assunto", conexao);
    if (TabelaVazia("assunto"))
        InserirValores("assunto", "Assunto", {"ASSUNTOS INTERNOS", "ATA DE REUNIÃO", "MARCAÇÃO DE REUNIÃO"});
}

void CriaSituacao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Situacao", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "situacao", conexao);
}

void CriaPriori(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Prioridade", "varchar", "30"},
        {"Tempo", "int", "0"},
    });
    CriaArquivoSql(TipoBancoRede, "priori", conexao);
    if (TabelaVazia("priori"))
        InserirValores("priori", "Prioridade", {"URGENTE", "IMEDIATO", "NORMAL"});
}

void CriaIcAtividade(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"NomeAtividade", "varchar", "70"},
        {"DescricaoAtividade", "blob"},
        {"Periodicidade", "varchar", "20"},
        {"UltimoAtividade", "datetime"},
        {"EnviarPara", "varchar", "100"},
        {"EnviarIsso", "blob"},
        {"EnviarTexto", "blob"},
        {"Simbolo", "blob"},
        {"Prazo", "int"},
        {"Visivel", "varchar", "1"},
        {"id_setor", "int"},
        {"Ativo", "varchar", "1"},
        {"Programada", "varchar", "1"},
        {"id_responsavel", "int"},
        {"Acompanhamento", "blob"},
        {"TipoAtividade", "varchar", "30"},
        {"pontuacao", "int"},
        {"procedimento", "longblob"},
        {"id_vendedor", "int"},
        {"InclusaoQuando", "datetime"},
        {"linknuvemdoc", "varchar", "200"},
        {"linknuvempdf", "varchar", "200"},
        {"doclog", "longblob"},
        {"pdflog", "longblob"},
        {"Responsavel", "varchar", "40"},
        {"InclusaoQuem", "varchar", "40"},
        {"Setor", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "icatividade", conexao);
    CriarIndices(TipoBancoRede, "icatividade", "NomeAtividade", "NomeAtividade");
    if (TabelaVazia("icatividade"))
        InserirLinhas("icatividade", "NomeAtividade,visivel,programada",
                      {{"Descartar Orçamento", "S", "S"},
                       {"Descartar Reserva", "S", "S"},
                       {"Assuntos Internos", "S", "N"},
                       {"Ata de Reunião", "S", "N"},
                       {"Marcação de Reunião", "S", "N"},
                       {"Agendamento de Visita", "S", "N"}});
    // The two programmed discards must exist whatever the user removed.
    for (const QString nome : {"Descartar Orçamento", "Descartar Reserva"})
        if (BuscarCampo("icatividade", &QvDbGlobal().Rede, "NomeAtividade", nome, "recno").isEmpty())
            InserirLinhas("icatividade", "NomeAtividade,visivel,programada", {{nome, "S", "S"}});
}

void CriaIcExecutado(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Atividade", "varchar", "70"},
        {"HoraExecutar", "datetime"},
        {"Comecou", "datetime"},
        {"Concluido", "datetime"},
        {"Duracao", "int"},
        {"Arquivo", "varchar", "70"},
        {"Local", "varchar", "70"},
        {"Obs", "varchar", "100"},
        {"Periodicidade", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "icexecutado", conexao);
}

void CriaLocIcTarefa(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"NomeAtividade", "varchar", "70"},
        {"Periodicidade", "varchar", "20"},
        {"HoraExecutar", "datetime"},
        {"Concluido", "datetime"},
        {"Simbolo", "blob"},
        {"SimboloConclusao", "blob"},
    });
    CriaArquivoSql(TipoBancoLocal, "ictarefa" + CodigoMaquina, conexao);
}

void CriaHomeTecnicoResultado(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Setor", "varchar", "30"},
        {"Nome", "varchar", "40"},
        {"data", "date"},
        {"QtAtAbertoDia", "int"},
        {"QtAtNaoCiente", "int"},
        {"QtAtAbertoFechadoDia", "int"},
        {"QtAtAbertoPendente", "int"},
        {"QtAtConcluidoAbertoOutroDia", "int"},
        {"QtAtAbertoSolucionador", "int"},
        {"QtAtAbertoResponsavel", "int"},
        {"QtRetornoLigacao", "int"},
        {"QtRetornoLigacaoPendnete", "int"},
        {"QtLigacaoEntrada", "int"},
        {"QtLigacaoSaia", "int"},
        {"QtLigacaoPerdida", "int"},
        {"QtTotalEntradaSaida", "int"},
        {"Tma", "double", "5,2"},
        {"Tmb", "double", "10,2"},
    });
    CriaArquivoSql(TipoBancoRede, "hometecnicoresultado", conexao);
}

void CriaHomeAtendimentoResultado(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Setor", "varchar", "30"},
        {"data", "date"},
        {"QtAtAbertoDia", "int"},
        {"QtAtRetornoLigacao", "int"},
        {"QtRetornoEfetivado", "int"},
        {"QtRetornoPendente", "int"},
        {"QtLigacoesAbandonadas", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "homeatendimentoresultado", conexao);
}

void CriaConversa(Connection* conexao)
{
    DeclararColunas(ColunasConversa);
    CriaArquivoSql(TipoBancoRede, "conversa", conexao);
    CriarIndices(TipoBancoRede, "conversa", "usuarioorigem", "usuarioorigem");
}

void CriaConversaHst(Connection* conexao)
{
    DeclararColunas(ColunasConversa);
    CriaArquivoSql(TipoBancoRede, "conversahst", conexao);
    CriarIndices(TipoBancoRede, "conversahst", "usuarioorigem", "usuarioorigem");
}

void CriaLembrete(Connection* conexao)
{
    DeclararColunas(ColunasLembrete);
    CriaArquivoSql(TipoBancoRede, "lembrete", conexao);
}

void CriaLembreteHst(Connection* conexao)
{
    DeclararColunas(ColunasLembrete);
    CriaArquivoSql(TipoBancoRede, "lembretehst", conexao);
}

void CriaMaqTroperAlerta(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"RecnoRelacionado", "int"},
        {"AplicativoRelacionado", "varchar", "50"},
        {"ClienteAssunto", "varchar", "60"},
        {"Atividade", "varchar", "100"},
        {"Situacao", "varchar", "30"},
        {"Responsavel", "varchar", "40"},
        {"DataHoraAviso", "datetime"},
        {"DataHoraCriacao", "datetime"},
        {"usuario", "varchar", "40"},
        {"Documento", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "troperalerta" + CodigoMaquina, conexao);
    // An older alert table without the machine code, on this machine's database.
    ApagarTabelaLocal("troperalerta");
}

void CriaAgenda(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Vendedor", "varchar", "40"},
        {"Fantasia", "varchar", "60"},
        {"DataInicio", "datetime"},
        {"DataFim", "datetime"},
        {"VendaGerada", "varchar", "15"},
        {"Tipo", "varchar", "20"},
        {"Contato", "varchar", "20"},
        {"Observacao", "blob"},
        {"Conclusao", "blob"},
        {"Valor", "double", "16,4"},
        {"Situacao", "varchar", "30"},
        {"Extra1", "varchar", "20"},
        {"Extra2", "varchar", "20"},
        {"QuemMarcou", "varchar", "20"},
        {"DataHoraMarcou", "datetime"},
        {"QuemConfirmou", "varchar", "20"},
        {"DataHoraConfirmado", "datetime"},
        {"local", "varchar", "20"},
        {"NumeroAtendimento", "varchar", "20"},
        {"ResumoProblema", "varchar", "100"},
        {"Assunto", "varchar", "100"},
    });
    CriaArquivoSql(TipoBancoRede, "agenda", conexao);
}

void CriaPosVenda(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"Fantasia", "varchar", "60"},
        {"DataVenda", "date"},
        {"Vendedor", "varchar", "40"},
        {"VendedorPosVenda", "varchar", "40"},
        {"Contato", "varchar", "20"},
        {"Telefones", "varchar", "40"},
        {"DataPosVenda", "date"},
        {"DescricaoProblema", "varchar", "100"},
        {"Situacao", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "posvenda", conexao);
}

void CriaPosVendaHst(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Fantasia", "varchar", "60"},
        {"DataVenda", "date"},
        {"Vendedor", "varchar", "40"},
        {"VendedorPosVenda", "varchar", "40"},
        {"Contato", "varchar", "20"},
        {"Telefones", "varchar", "40"},
        {"DataPosVenda", "date"},
        {"DescricaoProblema", "varchar", "100"},
        {"Situacao", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "posvendahst", conexao);
}

void CriaLigacao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Operador", "varchar", "40"},
        {"Fantasia", "varchar", "60"},
        {"NumeroLigado", "varchar", "40"},
        {"inicio", "datetime"},
        {"fim", "datetime"},
    });
    CriaArquivoSql(TipoBancoRede, "ligacao", conexao);
}

namespace {

// A contact without the link to its kind of occurrence whose text is missing from `taboco` (typed
// by an older version) keeps its history: its text is registered as a kind, and the link that
// follows finds it. Deleting such contacts would lose what the staff wrote. A contact already
// linked keeps its link: a kind the user renamed or removed in `taboco` is not brought back by
// the old text its contacts still hold.
void RegistrarOcorrenciasSemTipo(const QString& tabela)
{
    ExecutaSql("insert into taboco (Ocorrencia) select distinct o.ocorrencia from " + tabela +
                   " o left join taboco t on t.ocorrencia=o.ocorrencia where t.recno is null and "
                   "trim(coalesce(o.ocorrencia,''))<>'' and (o.id_ocorrencia is null or o.id_ocorrencia=0)",
               nullptr, true);
}

} // namespace

void CriaOcorreu(Connection* conexao)
{
    DeclararColunas(ColunasOcorrencia);
    CriaArquivoSql(TipoBancoRede, "ocorreu", conexao);
    ExecutaSql("update ocorreu inner join cliente on ocorreu.cliente=cliente.fantasia set "
               "ocorreu.id_cliente=cliente.id_cliente",
               nullptr, true);
    if (ExisteFieldMySql(&QvDbGlobal().Rede, "ocorreu", "Ocorrencia")) {
        RegistrarOcorrenciasSemTipo("ocorreu");
        ExecutaSql("update ocorreu inner join taboco on ocorreu.ocorrencia=taboco.ocorrencia set "
                   "ocorreu.id_ocorrencia=taboco.recno",
                   nullptr, true);
    }
    if (ExisteFieldMySql(&QvDbGlobal().Rede, "ocorreu", "Operador"))
        ExecutaSql("update ocorreu inner join vendedor on ocorreu.operador=vendedor.apelido set "
                   "ocorreu.id_vendedor=vendedor.id_vendedor",
                   nullptr, true);
}

void CriaOcorreuHst(Connection* conexao)
{
    DeclararColunas(ColunasOcorrencia);
    CriaArquivoSql(TipoBancoRede, "ocorreuhst", conexao);
    const char* const acertos[] = {
        "update ocorreuhst set DataHoraConcluido=datahoraretornar where datahoraretornar is not null and "
        "datahoraconcluido is null",
        "update ocorreuhst inner join cliente on ocorreuhst.id_cliente=cliente.id_cliente set "
        "ocorreuhst.cliente=cliente.fantasia",
        "update ocorreuhst inner join cliente on ocorreuhst.cliente=cliente.fantasia set "
        "ocorreuhst.id_cliente=cliente.id_cliente where ocorreuhst.id_cliente is null",
        "update ocorreuhst inner join taboco on ocorreuhst.ocorrencia=taboco.ocorrencia set "
        "ocorreuhst.id_ocorrencia=taboco.recno",
        "update ocorreuhst inner join vendedor on ocorreuhst.operador=vendedor.apelido set "
        "ocorreuhst.id_vendedor=vendedor.id_vendedor",
    };
    RegistrarOcorrenciasSemTipo("ocorreuhst");
    for (const char* sql : acertos)
        ExecutaSql(sql, nullptr, true);
}

void CriaTabOco(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Ocorrencia", "varchar", "40"},
    });
    CriaArquivoSql(TipoBancoRede, "taboco", conexao);
    CriarIndices(TipoBancoRede, "taboco", "Ocorrencia", "Ocorrencia");
    if (TabelaVazia("taboco"))
        InserirValores("taboco", "Ocorrencia",
                       {"CARTA VOLTOU",
                        "CARTEIRA EXTERNA",
                        "CLIENTE RETORNOU A LIGAÇÃO",
                        "DEIXAMOS RECADO",
                        "DEVEDOR ALEGA",
                        "DEVEDOR DESEMPREGADO",
                        "DEVEDOR PEDE PRAZO",
                        "DEVEDOR PROPÕE",
                        "EMITIDA CARTA 1. AVISO",
                        "EMITIDA CARTA 2. AVISO",
                        "EMITIDA CARTA 3. AVISO",
                        "EMITIDA CARTA 4. AVISO",
                        "EMPRESA EM CONCORDATA",
                        "EM NEGOCIAÇÃO",
                        "JUDICIAL",
                        "NEGA DÉBITO",
                        "NEGOCIADO",
                        "SEM PREVISÃO DE NEGOCIAÇÃO",
                        "SEM CONTATO",
                        "TELEFONE FORA DE SERVIÇO",
                        "TELEFONE NÃO ATENDE",
                        "TELEFONE NÃO PERTENCE AO DEVEDOR",
                        "PAGAMENTO PARCIAL",
                        "PROPOSTA NEGADA",
                        "TÍTULO PAGO",
                        "TÍTULO RENEGOCIADO"});
}

void CriaTabOcor(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Ocorrencia", "varchar", "40"},
    });
    CriaArquivoSql(TipoBancoRede, "tabocor", conexao);
}

void CriaLogTablet(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"tabletserial", "varchar", "20"},
        {"Data", "date"},
        {"operacao", "varchar", "40"},
        {"Empresa", "varchar", "15"},
        {"NumGeradoTablet", "varchar", "20"},
        {"Numero", "varchar", "20"},
        {"mensagem", "varchar", "100"},
    });
    CriaArquivoSql(TipoBancoRede, "logtablet", conexao);
    CriarIndices(TipoBancoRede, "logtablet", "EmpNumTab", "Empresa,numero,tabletserial");
}

void CriaGrSolRel(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"imei", "varchar", "60"},
        {"dadosrelatorio", "blob"},
        {"nomerelatorio", "varchar", "100"},
        {"empresa", "blob"},
        {"datainicio", "datetime"},
        {"datafim", "datetime"},
        {"operador", "varchar", "40"},
        {"operadortablet", "varchar", "40"},
        {"marcacoes", "blob"},
        {"enviorequisicao", "datetime"},
        {"dataresposta", "datetime"},
    });
    CriaArquivoSql(TipoBancoRede, "grsolrel", conexao);
    CriarIndices(TipoBancoRede, "grsolrel", "ImEmp", "imei,nomerelatorio");
}

void CriaGrSolRelImg(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_soicitatablet", "int"},
        {"imagemresposta", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "grsolrelimg", conexao);
    CriarIndices(TipoBancoRede, "grsolrelimg", "idimg", "id_soicitatablet");
}

void CriaGrSolMovTablet(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"tarefa", "varchar", "30"},
        {"empresa", "varchar", "15"},
        {"nuMovTablet", "varchar", "20"},
        {"numeroservidor", "varchar", "20"},
        {"tablet", "varchar", "60"},
        {"Fantasia", "varchar", "60"},
        {"dataretorno", "date"},
        {"codigo", "varchar", "11"},
        {"qtde", "double", "16,4"},
        {"QtdeRelacionada", "double", "16,4"},
        {"vldesconto", "double", "16,4"},
        {"desconto", "double", "16,4"},
        {"precovenda", "double", "16,4"},
        {"total", "double", "16,4"},
        {"operador", "varchar", "40"},
        {"registro", "varchar", "20"},
        {"Observacao", "blob"},
        {"captura", "datetime"},
    });
    CriaArquivoSql(TipoBancoRede, "grsolmovtablet", conexao);
    CriarIndices(TipoBancoRede, "grsolmovtablet", "empreg", "empresa,registro");
}

void CriaPriSec(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Ativo", "varchar", "1"},
        {"id_CentroResultado", "int"},
        {"Principal", "varchar", "30"},
        {"id_PlanoConta", "int"},
        {"Secundario", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "prisec", conexao);
    CriarIndices(TipoBancoRede, "prisec", "Principal", "Principal");
    CriarIndices(TipoBancoRede, "prisec", "Secundario", "Secundario");
    CriarIndices(TipoBancoRede, "prisec", "id_CentroResultado", "id_CentroResultado");
    if (TabelaVazia("prisec"))
        SemearPriSec();
    ExecutaSql("update prisec set ativo='' where ativo is null");
    ExecutaSql(
        "update prisec inner join ccustop on prisec.Principal=ccustop.descricao set "
        "prisec.id_CentroResultado=ccustop.id_CentroResultado where prisec.id_CentroResultado is null");
    ExecutaSql("update prisec inner join ccustos on prisec.Secundario=ccustos.descricao set "
               "prisec.id_PlanoConta=ccustos.id_PlanoConta where prisec.id_PlanoConta is null");
}

// The signs of the dental chart: organs and other signs share one record.
const Coluna ColunasSinalDental[] = {
    {"Recno", "int"},
    {"Descricao", "varchar", "60"},
    {"Simbolo", "blob"},
};

void CriaOrgaoDt(Connection* conexao)
{
    DeclararColunas(ColunasSinalDental);
    CriaArquivoSql(TipoBancoRede, "orgaodt", conexao);
}

void CriaOutros(Connection* conexao)
{
    DeclararColunas(ColunasSinalDental);
    CriaArquivoSql(TipoBancoRede, "outros", conexao);
    if (TabelaVazia("outros"))
        InserirComSimboloDental("outros", {"Outros"});
}
} // namespace

std::span<const RotinaTabela> RotinasTabelasOrganizador()
{
    static constexpr RotinaTabela rotinas[] = {
        {"CriaAtendCli", CriaAtendCli},
        {"CriaConcluid", CriaConcluid},
        {"CriaAndamAT", CriaAndamAT},
        {"CriaAndamHS", CriaAndamHS},
        {"CriaAtendcliAnexo", CriaAtendcliAnexo},
        {"CriaConcluidAnexo", CriaConcluidAnexo},
        {"CriaParlenkClassificacao", CriaParlenkClassificacao},
        {"CriaAssunto", CriaAssunto},
        {"CriaSituacao", CriaSituacao},
        {"CriaPriori", CriaPriori},
        {"CriaIcAtividade", CriaIcAtividade},
        {"CriaIcExecutado", CriaIcExecutado},
        {"CriaLocIcTarefa", CriaLocIcTarefa},
        {"CriaHomeTecnicoResultado", CriaHomeTecnicoResultado},
        {"CriaHomeAtendimentoResultado", CriaHomeAtendimentoResultado},
        {"CriaConversa", CriaConversa},
        {"CriaConversaHst", CriaConversaHst},
        {"CriaLembrete", CriaLembrete},
        {"CriaLembreteHst", CriaLembreteHst},
        {"CriaMaqTroperAlerta", CriaMaqTroperAlerta},
        {"CriaAgenda", CriaAgenda},
        {"CriaPosVenda", CriaPosVenda},
        {"CriaPosVendaHst", CriaPosVendaHst},
        {"CriaLigacao", CriaLigacao},
        {"CriaOcorreu", CriaOcorreu},
        {"CriaOcorreuHst", CriaOcorreuHst},
        {"CriaTabOco", CriaTabOco},
        {"CriaTabOcor", CriaTabOcor},
        {"CriaLogTablet", CriaLogTablet},
        {"CriaGrSolRel", CriaGrSolRel},
        {"CriaGrSolRelImg", CriaGrSolRelImg},
        {"CriaGrSolMovTablet", CriaGrSolMovTablet},
        {"CriaPriSec", CriaPriSec},
        {"CriaOrgaoDt", CriaOrgaoDt},
        {"CriaOutros", CriaOutros},
    };
    return rotinas;
}
