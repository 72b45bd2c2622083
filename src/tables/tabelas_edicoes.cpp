/*
 * Builds the descriptions of the edition tables and hands them out as one vector. Small builders
 * are layered: the base one fills the eight common fields, the others call it and add a memo, a
 * picture or the union layout, and a block then adjusts what its table needs. Once the list is
 * complete, two passes go over it by table name and set or replace listing kinds, organizer flags,
 * start page and screen width, so a value set in a block is not always the final one. Nothing is
 * shared between calls.
 */
#include "tables/descricao_tabela.h"

#include <utility>

// The tables of the editions: pet and dental clinics, optics, food service, law office, the
// activity organizer, the time clock, the system messages and the software house's own tables.

namespace {

using M = ModoEditor;

// One table of an edition: its query, caption, the right gating the letters and the letters on
// without a right.
DescricaoTabela TabelaEdicao(const QString& editor, const QString& tabela, const QString& sql,
                             const QString& titulo, const QString& direito, const QString& protegidos,
                             const QString& ligados, M modo)
{
    DescricaoTabela d;
    d.editor = editor;
    d.tabela = tabela;
    d.sql = sql;
    d.titulo = titulo;
    d.direito = direito;
    d.protegidos = protegidos;
    d.ligados = ligados;
    d.modo = modo;
    return d;
}

// The common form: "select * from <tabela> order by <ordem>".
DescricaoTabela TabelaEdicaoOrdenada(const QString& editor, const QString& tabela, const QString& ordem,
                                     const QString& titulo, const QString& direito, const QString& protegidos,
                                     const QString& ligados, M modo)
{
    // The names are joined into the SQL as they are, with no quoting, so they must stay literals
    // of this code. `ordem` may hold several columns and a direction: "versao desc,modulo" gives
    // "select * from versao order by versao desc,modulo". It must not be empty, or the query would
    // end in a bare "order by".
    return TabelaEdicao(editor, tabela, "select * from " + tabela + " order by " + ordem, titulo, direito,
                        protegidos, ligados, modo);
}

// Takes the description by value and returns the changed copy, so it can wrap a builder call in a
// single expression. It writes all three memo fields each time: with `tamanho` left out, a page
// size set before the call goes back to 0, so set one through the argument or after the call.
DescricaoTabela ComMemo(DescricaoTabela d, const QString& coluna, const QString& titulo, int tamanho = 0)
{
    d.memo = coluna;
    d.tituloMemo = titulo;
    d.tamanhoPagina = tamanho;
    return d;
}

// The dental symbols: a picture per row, and the bar's button that clears it.
DescricaoTabela SimboloDental(const QString& editor, const QString& tabela, const QString& titulo,
                              bool limpar = true)
{
    DescricaoTabela d = TabelaEdicaoOrdenada(editor, tabela, "descricao", titulo, {}, {}, "EIA", M::Modal);
    d.campoFoto = "simbolo";
    d.limparSimbolo = limpar;
    return d;
}

// A record table of the union edition: its rights prefix gates E I P A, the filter is on; the
// complementary slots, the rich text and the memo as the record keeps them.
DescricaoTabela Sindicato(const QString& editor, const QString& tabela, const QString& titulo,
                          const QString& direito, std::vector<std::pair<int, QString>> campos,
                          const QString& textoRico, const QString& memo = {}, const QString& tituloMemo = {})
{
    // A rights prefix brings the gated letters with it: "sindicatocipa" gives "EIPA", while an
    // empty `direito` gives an empty set and leaves just F. The query sorts by row number
    // downwards, so the highest `recno` comes first.
    DescricaoTabela d =
        TabelaEdicao(editor, tabela, "select * from " + tabela + " order by recno desc", titulo, direito,
                     direito.isEmpty() ? QString() : QStringLiteral("EIPA"), "F", ModoEditor::Chamador);
    // Each pair is a slot number and the column shown in it. The number travels with the column,
    // so the position in the list does not decide the slot. The vector came in by value and is
    // moved on, not copied again.
    d.complementares = std::move(campos);
    d.textoRico = textoRico;
    d.memo = memo;
    d.tituloMemo = tituloMemo;
    // The page size of 30 and the two maximise flags are starting values for the union records. A
    // caller that wants others must assign them after this function returns, as several blocks
    // below do.
    d.tamanhoPagina = 30;
    d.maximizar = true;
    d.ajusteMax = true;
    return d;
}

// Every table is either pushed straight from a builder or prepared in a block of its own, whose
// braces let the name `d` be used again. push_back stores a copy, so a change to `d` after the
// push would not reach the list. The passes at the end look entries up by table name and must come
// after the last push.
std::vector<DescricaoTabela> MontarDescricoesEdicoes()
{
    std::vector<DescricaoTabela> v;
    // Pet clinic.
    v.push_back(ComMemo(TabelaEdicaoOrdenada("EditarPetVacina", "petvacina", "descricao", "Tabela de Vacinas",
                                             "petvacina", "EIPA", {}, M::Chamador),
                        "aplicacao", "Aplicação"));
    {
        DescricaoTabela d = ComMemo(TabelaEdicaoOrdenada("EditarPetMedicamento", "petmedicamento",
                                                         "descricao", "Tabela de medicamentos",
                                                         "petmedicamento", "EIA", "F", M::SemEspera),
                                    "apresentacao", "Apresentação");
        // ComMemo fills the first memo; the further ones are listed here as pairs of column and
        // caption, in the same sense as its own two arguments.
        d.maisMemos = {{"indicacao", "Indicação"},
                       {"posologia", "Posologia"},
                       {"observacao", "Observação"},
                       {"dosagem", "Dosagem"}};
        d.maximizar = true;
        v.push_back(d);
    }
    {
        DescricaoTabela d =
            TabelaEdicao("EditarPetDoseVacina", "petdosevacina", "select * from petdosevacina",
                         "Vacinação de animais", "petdosevacina", "EA", "PF", M::Chamador);
        d.maximizar = true;
        v.push_back(d);
    }
    v.push_back(TabelaEdicaoOrdenada("EditarPetEspecie", "petespecie", "descricao", "Tabela de Espécies",
                                     "petespecie", "EIA", "P", M::Modal));
    v.push_back(TabelaEdicaoOrdenada("EditarPetHabitacao", "pethabitacao", "descricao",
                                     "Tabela de habitação do animal", "pethabitacao", "EIA", {}, M::Modal));
    v.push_back(TabelaEdicaoOrdenada("EditarPetPelagem", "petpelagem", "descricao", "Tabela de Pelagem",
                                     "petpelagem", "EIPA", {}, M::Modal));
    v.push_back(TabelaEdicaoOrdenada("EditarPetSituacao", "petsituacao", "descricao",
                                     "Tabela de situação do atendimento", "petsituacao", "EIPA", {},
                                     M::Modal));
    v.push_back(ComMemo(TabelaEdicaoOrdenada("EditarPetPatologia", "petpatologia", "codigo",
                                             "Tabela de Patologia", "petpatologia", "EIA", "F", M::Chamador),
                        "observacao", "Descrição", 45));
    {
        // ComMemo sets the first memo and the page size of 55, and the second memo is added
        // afterwards. A plain description would do for tables with one memo, but the extra list
        // has no parameter in the builder, hence the local variable.
        DescricaoTabela d =
            ComMemo(TabelaEdicaoOrdenada("EditarPetExame", "petexame", "descricao", "Tabela de Exames",
                                         "petexame", "EIA", {}, M::Chamador),
                    "aplicacao", "Aplicação", 55);
        d.maisMemos = {{"mascara", "Mascara"}};
        v.push_back(d);
    }
    {
        DescricaoTabela d = TabelaEdicaoOrdenada("EditarPetRaca", "petraca", "descricao", "Tabela de Raças",
                                                 "petraca", "EIA", "P", M::Chamador);
        d.campoFoto = "fotoraca";
        d.tituloFoto = "Imagem do Animal";
        // This table has no memo, so it does not go through ComMemo and its page size is set
        // directly.
        d.paginaAoLado = true;
        d.tamanhoPagina = 50;
        v.push_back(d);
    }
    v.push_back(TabelaEdicaoOrdenada("EditarPetLaboratorio", "petlaboratorio", "descricao",
                                     "Tabela de Laboratório", "petlaboratorio", "EIA", "P", M::Chamador));
    v.push_back(
        ComMemo(TabelaEdicaoOrdenada("EditarPetOcorrencia", "petocorrencia", "data,hora desc",
                                     "Tabela de Ocorrência", "petocorrencia", "EIA", "F", M::SemEspera),
                "ocorrencia", "Descrição"));
    // Dental clinic.
    v.push_back(TabelaEdicaoOrdenada("EditarDentalConvenio", "convenio", "planosaude",
                                     "Convênio / Plano de Saúde", {}, {}, "EIA", M::Chamador));
    v.push_back(TabelaEdicaoOrdenada("EditarDentalConvenioUs", "convenious", "planosaude",
                                     "Índice (US) Convênio", {}, {}, "EIA", M::SemEspera));
    v.push_back(SimboloDental("EditarDentalAnomalia", "anomalia", "Anomalias Dentárias"));
    v.push_back(SimboloDental("EditarDentalAlteracaoPeriodonto", "periodonto", "Alterações do Periodonto"));
    v.push_back(SimboloDental("EditarDentalRegiaoPeriapical", "periapic", "Alterações da Região Periapical"));
    v.push_back(SimboloDental("EditarDentalOrgaoDentario", "orgaodt", "Orgão Dentário"));
    v.push_back(SimboloDental("EditarDentalOutros", "outros", "Outros"));
    // The one dental table that passes false, so its description does not ask for the button that
    // clears the picture; the other callers take the default of true.
    v.push_back(SimboloDental("EditarDentalProcedimento", "procede", "Procedimentos Odontológicos", false));
    v.push_back(SimboloDental("EditarDentalMotivo", "motivo", "Motivo da Consulta"));
    v.push_back(TabelaEdicaoOrdenada("EditarEspDente", "espdente", "descricao", "Especialidade", {}, {},
                                     "EIA", M::Modal));
    // Optics.
    v.push_back(TabelaEdicaoOrdenada("EditarTipoOculos", "tipooculos", "tipooculos", "Tabela de Tipo óculos",
                                     "oticatipooculos", "EIA", "P", M::Modal));
    {
        // The deletion key is spelled as the master list of rights has it.
        DescricaoTabela d = TabelaEdicaoOrdenada("EditarClinica", "clinica", "clinica", "Tabela de Clínica",
                                                 "oticaclinica", "EIA", "P", M::Modal);
        d.chaves = {"oticaclinicaexclui"};
        v.push_back(d);
    }
    // Identification of the buyer.
    v.push_back(TabelaEdicao("EditarOrgaoExpedidor", "orgaoexpedidor",
                             "select recno,descricao,sigla FROM orgaoexpedidor", "Orgão Expedidor",
                             "zefraorgao", "EIA", {}, M::Modal));
    // The columns are named one by one here, as in the query for the issuing bodies above, where
    // most entries use "select *". A column added to the table later does not come back from this
    // query until it is added to the text.
    v.push_back(TabelaEdicao("Editardocumento", "documentoidentificacao",
                             "select recno,descricao,codigo FROM documentoidentificacao",
                             "Documento Comprador", "zefradocumento", "EIA", {}, M::Modal));
    // Food service.
    {
        DescricaoTabela d =
            TabelaEdicaoOrdenada("EditarMesas", "mesas", "mesa", "Mesas", {}, "EIPA", {}, M::SemEspera);
        // With an empty `direito` there is no prefix to go by, so the four keys are written out in
        // full. They stand in the same order as the letters in "EIPA": delete, include, print,
        // change. Keep the two orders in step.
        d.chaves = {"MesaExcluir", "MesaIncluir", "MesaImprimir", "MesaAlterar"};
        d.complementares = {{0, "ultimopedido"}, {1, "abertura"}};
        v.push_back(d);
    }
    v.push_back(TabelaEdicaoOrdenada("EditarObsCoz", "obscoz", "codigo", "Observação para a Cozinha",
                                     "cozinha", "EIA", {}, M::Modal));
    // Law office.
    v.push_back(TabelaEdicaoOrdenada("EditarJusTipo", "justipo", "descricao", "Tipo de contrato", "justipo",
                                     "EIA", {}, M::Modal));
    v.push_back(TabelaEdicaoOrdenada("EditarJusStatus", "jusstatus", "descricao", "Status de contrato",
                                     "jusstatus", "EIA", {}, M::Modal));
    // Activity organizer.
    v.push_back(ComMemo(TabelaEdicaoOrdenada("EditarAssunto", "assunto", "assunto", "Assunto do Parlenk",
                                             "parlenkassunto", "EIA", "F", M::SemEspera),
                        "descricao", "Descrição do Assunto", 45));
    {
        // Include for everyone; delete and change for a supervisor only.
        DescricaoTabela d = TabelaEdicaoOrdenada("EditarPriori", "priori", "prioridade", "Tipo de Prioridade",
                                                 {}, {}, "I", M::Modal);
        d.somenteSupervisor = true;
        v.push_back(d);
    }
    {
        DescricaoTabela d = ComMemo(
            TabelaEdicao("EditarTroperAlerta", "troperalerta", "select * from troperalerta order by recno",
                         "Troper Alerta de Atividade", "troperalerta", "EIPA", {}, M::SemEspera),
            "sintaxe", "Descrição do Comando SQL");
        // These two memos come on top of "sintaxe", the column ComMemo set as the first memo.
        d.maisMemos = {{"acompanhamento", "Acompanhamento"}, {"mensagempadrao", "Mensagem Padrão"}};
        v.push_back(d);
    }
    {
        // The history of the appointments is only read and printed: nothing to save or to cancel.
        DescricaoTabela d =
            TabelaEdicao("EditarAgendaHistorico", "agnhst", "select * from agnhst order by data",
                         "Arquivo de Histórico de Agendamentos", {}, {}, "P", M::SemEspera);
        d.semGravar = true;
        v.push_back(d);
    }
    // Time clock.
    v.push_back(ComMemo(TabelaEdicaoOrdenada("EditarPontoOco", "pontooco", "descricao",
                                             "Ocorrência de Registro de Frequência",
                                             "pontoeletronicoocorrencia", "EIA", {}, M::SemEspera),
                        "objetivo", "Descrição da Ocorrência", 45));
    {
        // Messages of kinds 2 and 16 are never listed.
        DescricaoTabela d =
            ComMemo(TabelaEdicao("EditarSysInt", "sysint",
                                 "select * from sysint where id_erro<>2 and id_erro<>16 order by "
                                 "datahorasolucao,recno desc",
                                 "Mensagens do sistema", {}, {}, "PF", M::Chamador),
                    "detalheerro", "Informação - duplo click para editar", 30);
        // The two "<>" tests also leave out rows whose id_erro is null, since in SQL a comparison
        // with null is not true. A message must therefore carry a kind to be listed.
        d.maximizar = true;
        d.validar = true;
        v.push_back(d);
    }
    // Software house.
    {
        // Sorts by version downwards and, within one version, by module upwards: "desc" applies
        // just to the column it follows.
        DescricaoTabela d = ComMemo(TabelaEdicaoOrdenada("EditarVersao", "versao", "versao desc,modulo",
                                                         "Versão de Sistema - Nivaro", "sitetaldexversao",
                                                         "EIA", "F", M::SemEspera),
                                    "descricao", "Descricao", 40);
        d.complementares = {{0, "link"}};
        v.push_back(d);
    }
    {
        DescricaoTabela d =
            ComMemo(TabelaEdicaoOrdenada("EditarModulosAerovo", "modulos", "tech,modulo", "Módulos Nivaro",
                                         "sitetaldexmodulos", "EIA", "PF", M::SemEspera),
                    "funcao", "Função do módulo", 20);
        d.complementares = {{0, "instalador"}, {1, "link"}, {2, "dominio"}, {3, "nomedownload"}};
        // Offering listing kinds changes what the print button does: the print panel opens for a
        // choice instead of the listing being made at once.
        d.tiposListagem = {"Download versão", "Tabela de Preços"};
        d.paginaInicial = "PgComplemento";
        d.maximizar = true;
        v.push_back(d);
    }
    // The right is the same "sitetaldexversao" that gates the versions table, so granting or
    // withdrawing it acts on both tables. Renaming it means changing both entries.
    v.push_back(ComMemo(TabelaEdicaoOrdenada("EditarEqpt", "eqpt", "recno desc", "Cadastro de equipamentos",
                                             "sitetaldexversao", "EIA", {}, M::SemEspera),
                        "descricao", "Descricao", 40));
    {
        DescricaoTabela d =
            TabelaEdicaoOrdenada("EditarPesquisaPer", "pesquisaper", "datacriacao desc",
                                 "Perguntas para pesquisa de satisfação", {}, {}, "EIPA", M::Modal);
        // The detail has a set of letters of its own. Print is on for the main table through
        // "EIPA" but is not in this set.
        d.ligadosDetalhe = "IEA";
        d.paginaAoLado = true;
        d.tamanhoPagina = 50;
        d.maximizar = true;
        d.ajusteMax = true;
        v.push_back(d);
    }
    v.push_back(TabelaEdicaoOrdenada("EditarEmailPergunta", "emailpergunta", "pergunta",
                                     "Perguntas para validação de email", "sitetaldexemailpergunta", "EIA",
                                     {}, M::Modal));
    v.push_back(TabelaEdicaoOrdenada("EditarWebHospedagem", "webhospedagem", "nomehospedagem",
                                     "Hospedagem dados Web", {}, {}, "EIA", M::Chamador));
    v.push_back(TabelaEdicaoOrdenada("EditarTipoSoftware", "tiposoftware", "descricao", "Tipo de software",
                                     {}, {}, "IA", M::Chamador));
    // The statuses a hosted customer's contract can be in.
    v.push_back(TabelaEdicaoOrdenada("EditarDskTelbStatus", "dsktelbstatus", "descricao",
                                     "Status dos Clientes Web", {}, {}, "EIA", M::Chamador));
    {
        DescricaoTabela d = TabelaEdicao("EditarTreinamento", "treinamento",
                                         "select * from treinamento order by recno", "Tabela de Treinamento",
                                         "contratosoftwareimplantacaotreinamento", "EIA", {}, M::Chamador);
        // This table has a rich text but is not built by Sindicato, so the rich text column and
        // each layout value are set one by one here.
        d.textoRico = "conteudobasico";
        d.paginaAoLado = true;
        d.tamanhoPagina = 50;
        d.maximizar = true;
        d.ajusteMax = true;
        v.push_back(d);
    }
    {
        DescricaoTabela d =
            TabelaEdicao("EditarNucleoPerfil", "nucleoperfil",
                         "select * from nucleoperfil order by nomenucleo,nomeatividade",
                         "Perfil do Núcleo Atividades", "dolmexperfilatv", "EIA", "F", M::SemEspera);
        d.textoRico = "descricaoatividade";
        d.tamanhoPagina = 35;
        d.colunasComDireito = {{"ativo", "dolmexperfilatvdesativar"}};
        v.push_back(d);
    }
    // Union edition.
    {
        // The offices and areas open as they are, neither maximised nor with a page height of
        // their own.
        DescricaoTabela d =
            Sindicato("EditarSindicatoBase", "sindicatobase", "Base de Atuação", "sindicatobase", {}, {});
        // These lines undo values that Sindicato has just set, so they must stay after its call.
        d.maximizar = d.ajusteMax = false;
        d.tamanhoPagina = 0;
        v.push_back(d);
    }
    {
        DescricaoTabela d = Sindicato(
            "EditarSindicatoDocumento", "sindicatodocumento", "Secretária Geral", "sindicatodocumento",
            {{0, "destinatario"}, {11, "status"}, {12, "conclusao"}}, "texto", "envolvidos", "Envolvidos");
        d.tamanhoPagina = 40;
        d.maisTextosRicos = {"resposta"};
        d.maisMemos = {{"complemento", "Complemento"}};
        // A key of its own for the organizer button also changes the last pass: the table is among
        // `unicos`, but since this key is not empty `organizadorLigado` comes out false. Removing
        // the key would turn the button on without one.
        d.chaveOrganizador = "sindicatodocumentoparlenk";
        // Each entry is a column name followed by its list of choices. The names must match
        // columns of the table, here "modelo" and "tipo".
        d.escolhas = {
            {"modelo", {"ACT-Específica", "ACT-PLR", "ADCT", "Ata", "CCT-Montagem", "CCT-Pesada", "Oficio"}},
            {"tipo", {"Entrada", "Saída"}}};
        v.push_back(d);
    }
    // The entry is not complete here. The passes at the end find "sindicatolicitacao" and add the
    // two listing kinds, the single-record flag, the organizer with its button on and a screen
    // width of 90.
    v.push_back(Sindicato(
        "EditarSindicatoLicitacao", "sindicatolicitacao", "Acompanhamento de Licitação", "sindicatolicitacao",
        {{0, "edital"}, {1, "tipoobra"}, {2, "localobra"}, {11, "trabalhadores"}, {12, "prazodias"}}, "obs",
        "enderecoobra", "Endereço completo da obra"));
    {
        DescricaoTabela d = Sindicato("EditarSindicatoComunicacao", "sindicatocomunicacao", "Comunicação",
                                      "sindicatocomunicacao", {}, "parecer");
        d.paginaAoLado = true;
        d.tamanhoPagina = 45;
        // Sindicato has no parameter for the mode and always sets M::Chamador, so another mode has
        // to be assigned afterwards.
        d.modo = M::SemEspera;
        v.push_back(d);
    }
    {
        // No rights: the four buttons stay off.
        DescricaoTabela d =
            Sindicato("EditarSindicatoTrabalhador", "trabalhador", "Trabalhadores Sindicalizados", {},
                      {{0, "admissao"},
                       {1, "demissao"},
                       {2, "nascimento"},
                       {3, "funcao"},
                       {4, "salario"},
                       {5, "contribuicaosindical"},
                       {6, "taxa"},
                       {7, "cargocipa"},
                       {8, "ctps"},
                       {9, "sexo"},
                       {10, "foneresidencial"},
                       {11, "endereco"},
                       {12, "referencia"},
                       {13, "bairro"},
                       {14, "cidade"},
                       {15, "uf"},
                       {16, "estado"},
                       {17, "cep"},
                       {21, "enderecocomercial"},
                       {22, "bairrocomercial"},
                       {23, "cidadecomercial"},
                       {24, "complementocomercial"},
                       {25, "cepcomercial"},
                       {31, "email"},
                       {32, "fonecomercial"},
                       {33, "fax"}},
                      "historico");
        // The slots above run from 0 to 17, 21 to 25 and 31 to 33. The gaps belong to the
        // numbering: closing them would move the later columns to other slots.
        d.tamanhoPagina = 45;
        v.push_back(d);
    }
    v.push_back(Sindicato("EditarSindicatoCipa", "sindicatocipa", "Membros da Cipa", "sindicatocipa",
                          {{0, "local"}, {1, "cargo"}, {2, "funcao"}, {11, "mandato"}, {12, "fimmandato"}},
                          "livre"));
    {
        // Built by the ordered form and not by Sindicato, so it sorts by description, has no
        // complementary slots and gets just the one maximise flag set below.
        DescricaoTabela d =
            TabelaEdicaoOrdenada("EditarSindicatoTipoContribuicao", "sindicatotipocontribuicao", "descricao",
                                 "Tipo de contribuição", "sindicatotipocontribuicao", "EIA", {}, M::Chamador);
        d.maximizar = true;
        v.push_back(d);
    }
    v.push_back(Sindicato("EditarSindicatoViagem", "sindicatoviagem", "Controle de Combustível",
                          "sindicatoviagem", {{0, "origem"}, {1, "destino"}, {2, "motivo"}}, "historico"));
    // The last pass gives this record the organizer and the width of 90. It is not among `unicos`,
    // so the organizer button is not turned on and the record is not marked as shown one at a
    // time.
    v.push_back(Sindicato(
        "EditarSindicatoHomologacao", "sindicatohomologacao", "Acompanhamento Homologação",
        "sindicatohomologacao",
        {{0, "local"}, {1, "tipo"}, {2, "prazo"}, {3, "valorresalva"}, {4, "atendente"}, {5, "dataresalva"}},
        "observacao"));
    {
        DescricaoTabela d = Sindicato("EditarSindicatoDsst", "sindicatodsst", "Acompanhamento de DSST",
                                      "sindicatodsst", {}, "oficio", "conformidade", "Laudo");
        d.caminhoImagem = true;
        d.maisMemos = {
            {"solicitacao", "Solicitação"}, {"posicao", "Posição da Empresa"}, {"parecer", "Parecer"}};
        d.maisTextosRicos = {"texto"};
        d.posicaoTextoRico = 8;
        // This start page stays, since the last pass replaces the page of just two other tables,
        // "sindicatojuridico" and "sindicatoprocesso".
        d.paginaInicial = "PgMemo1";
        // The programme on the detail page, by the record's own rights.
        d.chavesDetalhe = {"sindicatodsstincluir", "sindicatodsstexcluir", "sindicatodsstalterar"};
        // Three kinds of its own, kept because "sindicatodsst" is not in `sinteticas`. Adding it
        // there would replace this list with the common two and lose the analytic listing.
        d.tiposListagem = {"Listagem Sintética", "Listagem Analítico", "Papel Timbrado (1 folha)"};
        v.push_back(d);
    }
    // The last pass sets its start page to "PgComplemento", where the three slots given here are
    // the record's complementary columns.
    v.push_back(Sindicato("EditarSindicatoJuridico", "sindicatojuridico", "Acompanhamento Jurídico",
                          "sindicatojuridico", {{0, "advogado"}, {1, "situacao"}, {2, "local"}},
                          "observacao"));
    v.push_back(Sindicato("EditarSindicatoBeneficio", "sindicatobeneficio", "Beneficios",
                          "sindicatobeneficio",
                          {{0, "localobra"},
                           {11, "numerodependente"},
                           {12, "dependente"},
                           {13, "parentesco"},
                           {14, "nascimento"},
                           {15, "telefone"},
                           {16, "associado"}},
                          "motivo"));
    // In `sinteticas` and `comOrganizador` but not in `unicos`: it gets the common listing kinds
    // and the organizer, with the organizer button left off.
    v.push_back(Sindicato("EditarSindicatoTriagem", "sindicatotriagem", "Acompanhamento de Triagem",
                          "sindicatotriagem", {{0, "local"}, {1, "atendente"}, {2, "tipo"}}, "texto"));
    v.push_back(Sindicato("EditarSindicatoProcesso", "sindicatoprocesso", "Acompanhamento de Processo",
                          "sindicatoprocesso", {{0, "local"}, {1, "advogado"}}, "pauta"));
    {
        DescricaoTabela d =
            Sindicato("EditarSindicatoDespesa", "sindicatodespesa", "Relação de Despesas", "sindicatodespesa",
                      {{0, "localobra"}, {1, "associado"}, {2, "Valor"}}, "motivo");
        // Replaces the 30 that Sindicato set.
        d.tamanhoPagina = 100;
        v.push_back(d);
    }
    {
        DescricaoTabela d = TabelaEdicaoOrdenada("EditarSindicatoOrgao", "sindicatoorgao", "descricao",
                                                 "Orgão contratante", "sindicatoorgao", "EIPA", {}, M::Modal);
        // The deletion key is spelled as the master list of rights has it.
        d.chaves = {"sindicatoorgaoxcluir"};
        v.push_back(d);
    }
    // The activities and procedures of the organizer: the whole table, or one activity by its
    // row number.
    {
        DescricaoTabela d =
            ComMemo(TabelaEdicao("EditarNucleoIcAtividade", "icatividade", "select * from icatividade",
                                 "Atividades e Procedimentos", {}, {}, "EIPA", M::Chamador),
                    "descricaoatividade", "Resumo", 30);
        d.maisMemos = {{"procedimento", "Procedimento"}, {"acompanhamento", "Pessoas para acompanhar"}};
        // These two columns are also described in `colunas` below, hidden and read-only there: who
        // included the activity and when appear as complementary slots and are not offered as
        // ordinary grid columns.
        d.complementares = {{0, "inclusaoquem"}, {1, "inclusaoquando"}};
        // The one entry that describes its columns by hand. Designated initializers must follow
        // the order in which the struct declares its members, so keep the sequence name, caption,
        // width, hidden, read-only, mask, format when adding one. The mask "99/99/9999 99:99" and
        // the format "dd/mm/yyyy hh:mm" describe the same 16 characters; change them together.
        d.colunas = {{.nome = "recno", .legenda = "Registro", .somenteLeitura = true},
                     {.nome = "nomeatividade", .legenda = "Nome da Atividade", .largura = 30},
                     {.nome = "setor", .legenda = "Setor [F3]", .largura = 20},
                     {.nome = "prazo", .legenda = "Prazo em dias"},
                     {.nome = "visivel", .legenda = "Vísivel"},
                     {.nome = "pontuacao", .legenda = "Pontuação"},
                     {.nome = "responsavel", .legenda = "Responsável [F3]", .largura = 30},
                     {.nome = "tipoatividade", .legenda = "Tipo", .largura = 30},
                     {.nome = "periodicidade", .legenda = "Periodicidade"},
                     {.nome = "ativo", .legenda = "Ativo"},
                     {.nome = "programada", .legenda = "Programada"},
                     {.nome = "inclusaoquem",
                      .legenda = "Quem Incluíu",
                      .largura = 120,
                      .oculta = true,
                      .somenteLeitura = true},
                     {.nome = "inclusaoquando",
                      .legenda = "Quando Incluíu",
                      .largura = 120,
                      .oculta = true,
                      .somenteLeitura = true,
                      .mascara = "99/99/9999 99:99",
                      .formato = "dd/mm/yyyy hh:mm"}};
        // The keys are names from the `colunas` list above, so a renamed column has to be renamed
        // here too.
        d.escolhas = {{"periodicidade", {"Mensal", "Diário", "Sempre", "1 min", "2 min", "5 min", "10 min"}},
                      {"tipoatividade", {"Operação Manual", "Automática Dolmex", "Automática Núcleo"}}};
        d.tiposListagem = {"Listagem Sintética"};
        d.maximizar = true;
        d.ajusteMax = true;
        // Set by hand because the table is not in `unicos`; the last pass keeps a flag that is
        // already true.
        d.registroUnico = true;
        v.push_back(d);
    }
    // The union records with a synthetic listing and the letterhead page in the print panel.
    const QStringList sinteticas = {"sindicatodocumento", "sindicatolicitacao", "sindicatocomunicacao",
                                    "sindicatojuridico",  "sindicatotriagem",   "sindicatoprocesso",
                                    "sindicatodespesa"};
    // Goes by reference so that the entries in the list change, and assigns the whole list, so
    // kinds set in a block would be replaced, not added to. The match is by table name and
    // case-sensitive: a name typed differently here is passed over without any error.
    for (DescricaoTabela& d : v)
        if (sinteticas.contains(d.tabela))
            d.tiposListagem = {"Listagem Sintética", "Papel Timbrado (1 folha)"};
    // The records the document opener shows one at a time, and those linked to the organizer:
    // its button on for the ones marked, by its own key where the table has one.
    const QStringList unicos = {"sindicatodocumento", "sindicatolicitacao", "sindicatocomunicacao",
                                "sindicatojuridico",  "sindicatoprocesso",  "sindicatodespesa"};
    // Adds three tables to a copy of `unicos`, which itself stays as it is. Whatever is added to
    // `unicos` therefore gets the organizer as well.
    const QStringList comOrganizador =
        unicos + QStringList{"sindicatohomologacao", "sindicatodsst", "sindicatotriagem"};
    for (DescricaoTabela& d : v) {
        // The "or" keeps a flag set earlier: "icatividade" is not in `unicos` but stays marked.
        d.registroUnico = d.registroUnico || unicos.contains(d.tabela);
        // Plain assignment, unlike the line above: a value set in a block would be lost, so a
        // table gets the organizer through the list alone.
        d.organizador = comOrganizador.contains(d.tabela);
        // Depends on `chaveOrganizador` being set before this pass. "sindicatolicitacao" is in
        // `unicos` and has no key, giving true; "sindicatodocumento" has a key, giving false;
        // "sindicatotriagem" is not in `unicos`, giving false.
        d.organizadorLigado = unicos.contains(d.tabela) && d.chaveOrganizador.isEmpty();
        if (d.tabela == "sindicatojuridico" || d.tabela == "sindicatoprocesso")
            d.paginaInicial = "PgComplemento";
        // The tenders' and the homologations' records are wide: nine tenths of the screen.
        if (d.tabela == "sindicatolicitacao" || d.tabela == "sindicatohomologacao")
            d.larguraTela = 90;
    }
    return v;
}

} // namespace

// Each call builds the whole list again and the caller owns the result. Keep the returned vector
// for as long as pointers or references to its entries are in use.
std::vector<DescricaoTabela> DescricoesEdicoes()
{
    return MontarDescricoesEdicoes();
}
