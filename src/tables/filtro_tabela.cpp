/*
 * Turns what is typed in a filter panel into the SQL condition that narrows a table's rows. Most
 * tables are driven by data: PaginaFiltroDe finds the page of a table, and MontarCondicaoFiltro
 * walks its criteria beside the typed values, matched by position, joining one fragment for each
 * usable one. The vaccine doses, the modules and the kit raw materials have builders of their own;
 * the doses and kit builders may query the database while they build, the others only make text.
 * The page list is the one piece of shared state, constant once built. CondicaoModulos returns a
 * bare condition, while the other builders put " where " in front.
 */
#include "tables/filtro_tabela.h"

#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/connection.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

using T = CriterioFiltro::Tipo;

// The entries are positional aggregates: table, page, caption, criteria, then optionally boxes,
// somentePreenchido and condicaoPropria. To set a late member the ones before it must be written
// out, as "sysint" does with {} and false before its own condition, and "conta" with false before
// the initial "S".
const std::vector<PaginaFiltro>& Paginas()
{
    // Built on the first call and kept until the program ends, which is what lets PaginaFiltroDe
    // hand out pointers into it. The order of the criteria in a page is a contract: the typed
    // values arrive as a plain list, so moving a criterion without moving its value filters the
    // wrong column. The column text goes into the SQL unquoted, so it may be an expression, such
    // as the convert(...) of "sysint". Two criteria on one column make a range, as the two due
    // dates of "bordero" do.
    static const std::vector<PaginaFiltro> paginas = {
        {"cidade",
         "PgCidade",
         "Cidades - ",
         {{"FtCidadeCodigo", "Código", T::Prefixo, "cidadecodigo"},
          {"FtCidadeDescricao", "Cidade", T::Contem, "cidade"}}},
        {"cep",
         "PgCep",
         " Tabela de CEP - ",
         {{"FtCep", "CEP", T::Prefixo, "cep"},
          {"FtUf", "UF", T::Igual, "uf"},
          {"FtCidade", "Cidade", T::Prefixo, "Cidade"},
          {"FtBairro", "Bairro", T::Prefixo, "Bairro"},
          {"FtLogradouro", "Logradouro", T::Prefixo, "Logradouro"}}},
        // A mail nobody confirmed holds an empty name, or none at all in older rows.
        {"correio",
         "PgCorreio",
         " Controle de Correspondência - ",
         {{"CorreioCliente", "Cliente", T::Prefixo, "fantasia"},
          {"CorreioUsuario", "Usuário", T::Prefixo, "usuario"}},
         {{"CkConfirmado", "Confirmado Recebimento", false, "quemconfirmou<>''"},
          {"CkPendenteConfirmacao", "Pendente de Confirmação", true,
           "(quemconfirmou='' or quemconfirmou is null)"}}},
        {"extra1", "PgExtra1", " - ", {{"FtExtra1", "Descrição", T::Contem, "descricao"}}},
        {"estoquepreco",
         "PgEstoqueMultiplo",
         " Multiplos Preços de produto - ",
         {{"FtEstoquePrecoCodigoTabela", "Código da tabela", T::Igual, "tabelacodigo"}}},
        {"conta",
         "PgContaCorrente",
         " Conta Corrente - ",
         {{"FtCprTipo", "Tipo", T::Igual, "tipo"},
          {"FtCprAtiva", "Ativa", T::Igual, "ativa", false, "S"},
          {"FtCprTipoFJ", "Tipo inscrição", T::Igual, "tipoinscricao"}}},
        // The subjects: by the subject's start, and by a word of its description.
        {"assunto",
         "PgAssunto",
         " Assunto do Parlenk - ",
         {{"FtAssunto", "Assunto", T::Prefixo, "assunto"},
          {"FtAssuntoDescritiva", "Descrição", T::Contem, "descricao"}}},
        // The parcelled receipts by customer and due-date range.
        {"bordero",
         "PgBordero",
         " Borderô de Recebimentos Parcelados - ",
         {{"Edit1", "Cliente", T::Prefixo, "cliente"},
          {"MaskEdit1", "Vencimento de", T::DataMaiorIgual, "datavencimento"},
          {"MaskEdit2", "Vencimento até", T::DataMenorIgual, "datavencimento"}}},
        // The chart of accounts by a word of the account's description.
        {"ccustos",
         "PgPlanoConta",
         "Plano de contas - ",
         {{"FtPlanoConta", "Conta", T::Contem, "descricao"}}},
        // The system's messages by a word of their text, messages of kinds 2 and 16 kept out as
        // the editor keeps them.
        {"sysint",
         "PgSysInt",
         "Mensagens do sistema - ",
         {{"Edit2", "Mensagem", T::Contem, "convert(detalheerro using utf8mb4)"}},
         {},
         false,
         "id_erro<>2 and id_erro<>16"},
        {"petpatologia",
         "PgPatologia",
         " Tabela de patologia - ",
         {{"FtPatologiaCodigo", "Código", T::Prefixo, "codigo"},
          {"FtPatologiaDescricao", "Descrição", T::Contem, "descricao"},
          {"FtPatologiaObservacao", "Observação", T::ContemQualquerCaixa, "observacao"}}},
        // The supplier's code wins: the description counts only without it.
        {"codorigfornec",
         "PgXml",
         " Relação de Produtos - Associação entre códigos - ",
         {{"FtCodigoXml", "Código", T::Contem, "codigo"},
          {"FtDescricaoXml", "Descrição", T::Igual, "descricaofornec", true}}},
        {"tabcest",
         "PgCest",
         " Código Especificador da Substituição Tributária – CEST - ",
         {{"FtCest", "CEST", T::Prefixo, "cest"}}},
        {"versao",
         "PgVersao",
         "Versão de Sistema - Taldex",
         {{"FtVersao", "Versão", T::Prefixo, "versao"}, {"FtModulo", "Módulo", T::Prefixo, "nomeresumido"}}},
        {"petocorrencia",
         "PgPetOcorrencia",
         " Tabela de Ocorrência - ",
         {{"FtInicioOcorrencia", "Data inicial", T::DataMaiorIgual, "data"},
          {"FtFimOcorrencia", "Data final", T::DataMenorIgual, "data"}}},
        {"kitprocesso",
         "PgKitProcesso",
         " Kit de Processos - ",
         {{"FtKitProcessoCodigo", "Código", T::Prefixo, "CodigoProduto"},
          // A kit of processes has no description of its own: its product's.
          {"FtKitProcessoDescricao", "Descrição", T::PrefixoDescricaoProduto, "codigoproduto"}}},
        {"petmedicamento",
         "PgMedicamento",
         " Tabela de medicamentos - ",
         {{"FtNomeComercial", "Nome comercial", T::Prefixo, "nomecomercial"},
          {"FtNomeQuimico", "Nome químico", T::Prefixo, "nomequimico"},
          {"FtLaboratorio", "Laboratório", T::Prefixo, "laboratorio"}}},
        {"sindicatocomunicacao",
         "PgComunicacao",
         " Comunicação - ",
         {{"FtComunicacaoNumero", "Número", T::Prefixo, "numero"},
          {"FtComunicacaoAno", "Ano", T::Prefixo, "ano"},
          {"FtComunicacaoAssunto", "Assunto", T::Prefixo, "assunto"},
          {"FtComunicacaoImpresso", "Impresso", T::Prefixo, "impresso"},
          {"FtComunicacaoAutorizado", "Autorizado", T::Prefixo, "autorizado"},
          {"FtComunicacaoFuncionario", "Funcionário", T::Prefixo, "funcionario"},
          {"FtComunicacaoDataInicio", "Data inicial", T::DataMaiorIgual, "data"},
          {"FtComunicacaoDataFim", "Data final", T::DataMenorIgual, "data"}}},
        {"nucleoperfil",
         "PgNucleoPerfil",
         " Perfil do Núcleo Atividades - ",
         {{"FtNucleoPerfilNome", "Núcleo", T::Prefixo, "nomenucleo"},
          {"FtNucleoPerfilAtividade", "Atividade", T::Prefixo, "nomeatividade"},
          {"FtNucleoPerfilAtivo", "Ativo", T::Igual, "ativo"}}},
        {"ccustop",
         "PgCentroResultado",
         "Centro de Resultado - ",
         {{"FtCentroResultado", "Centro de resultado", T::Contem, "descricao"}}},
        {"sindicatodsst",
         "PgDsst",
         " Acompanhamento de DSST - ",
         {{"FtDsstSede", "Sede", T::Prefixo, "sede"},
          {"FtDsstEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtDsstTipo", "Tipo", T::Prefixo, "tipo"},
          {"FtDsstResponsavel", "Responsável", T::Prefixo, "responsavel"},
          {"FtDsstData", "Data", T::DataIgual, "data"},
          {"FtDsstTrabalhador", "Trabalhador", T::Prefixo, "trabalhador"},
          {"FtDsstAtendente", "Atendente", T::Prefixo, "atendente"},
          {"FtDsstLocal", "Local", T::Prefixo, "local"}}},
        {"sindicatodespesa",
         "PgDespesa",
         " Despesas - ",
         {{"FtDespesaSede", "Sede", T::Prefixo, "sede"},
          {"FtDespesaNome", "Nome", T::Prefixo, "nome"},
          {"FtDespesaEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtDespesaData", "Data", T::DataIgual, "data"},
          {"FtDespesaTipo", "Tipo", T::Prefixo, "tipo"},
          {"FtDespesaDescricao", "Descrição", T::Prefixo, "descricao"}}},
        {"sindicatobeneficio",
         "PgBeneficio",
         " Beneficio - ",
         {{"FtBeneficioSede", "Sede", T::Prefixo, "sede"},
          {"FtBeneficioTrabalhador", "Trabalhador", T::Prefixo, "trabalhador"},
          {"FtBeneficioEmpresa", "Empresa", T::Prefixo, "empresa"}}},
        {"sindicatoviagem",
         "PgViagem",
         " Roteiro de Viagem - ",
         {{"FtViagemSede", "Sede", T::Prefixo, "sede"},
          {"FtViagemData", "Data", T::DataIgual, "data"},
          {"FtViagemDestino", "Destino", T::Prefixo, "destino"},
          {"FtViagemFuncionario", "Funcionário", T::Prefixo, "funcionario"},
          {"FtViagemVeiculo", "Veículo", T::Prefixo, "veiculo"}}},
        {"sindicatodocumento",
         "PgSecretariaGeral",
         " Secretária Geral - ",
         {{"FtSecretariaSede", "Sede", T::Prefixo, "sede"},
          {"FtSecretariaSetor", "Setor", T::Prefixo, "Setor"},
          {"FtSecretariaTipo", "Tipo", T::Prefixo, "tipo"},
          {"FtSecretariaEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtSecretariaModelo", "Modelo", T::Prefixo, "modelo"},
          {"FtSecretariaData", "Data", T::DataIgual, "data"},
          {"FtSecretariaConclusao", "Conclusão", T::DiaInteiro, "conclusao"}}},
        {"sindicatocipa",
         "PgCipa",
         " Membros da Cipa - ",
         {{"FtCipaSede", "Sede", T::Prefixo, "sede"},
          {"FtCipaTrabalhador", "Trabalhador", T::Prefixo, "trabalhador"},
          {"FtCipaEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtCipaCargo", "Cargo", T::Prefixo, "cargo"},
          {"FtCipaInicioMandato", "Início do mandato", T::DataIgual, "mandato"},
          {"FtCipaFimMandato", "Fim do mandato", T::DataIgual, "fimmandato"}}},
        {"sindicatohomologacao",
         "PgHomologacao",
         " Homologação - ",
         {{"FtHomologacaoSede", "Sede", T::Prefixo, "sede"},
          {"FtHomologacaoTrabalhador", "Trabalhador", T::Prefixo, "trabalhador"},
          {"FtHomologacaoAssistente", "Assistente", T::Prefixo, "atendente"},
          {"FtHomologacaoData", "Data", T::DataIgual, "Data"},
          {"FtHomologacaoEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtHomologacaoTipo", "Tipo", T::Prefixo, "tipo"},
          {"FtHomologacaoFuncao", "Função", T::Prefixo, "funcao"},
          {"FtHomologacaoLocal", "Local", T::Prefixo, "local"},
          {"FtHomologacaoSituacao", "Situação", T::Prefixo, "situacao"}}},
        {"sindicatolicitacao",
         "PgLicitacao",
         " Licitação - ",
         {{"FtLicitacaoOrgao", "Orgão", T::Prefixo, "orgao"},
          {"FtLicitacaoEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtLicitacaoLocal", "Local da obra", T::Prefixo, "localobra"},
          {"FtLicitacaoCategoria", "Categoria", T::Prefixo, "categoria"},
          {"FtLicitacaoSubsede", "Subsede", T::Prefixo, "subsede"},
          {"FtLicitacaoSituacao", "Situação", T::Prefixo, "situacao"},
          {"FtLicitacaoData", "Data", T::DataIgual, "data"},
          {"FtLicitacaoFinalizado", "Finalizado", T::DataIgual, "finalizado"}}},
        // The workers' register keeps no seat, company, role or committee post of its own: the
        // page filters the columns it has.
        {"trabalhador",
         "PgTrabalhador",
         " Trabalhadores Sindicalizado - ",
         {{"FtTrabalhadorNome", "Nome", T::Prefixo, "nome"},
          {"FtTrabalhadorCidade", "Cidade", T::Prefixo, "cidade"},
          {"FtTrabalhadorCpf", "CPF", T::Prefixo, "cpf"},
          {"FtTrabalhadorIdentidade", "Identidade", T::Prefixo, "identidade"}}},
        {"sindicatobase",
         "PgBaseAtuacao",
         " Base de Atuação - ",
         {{"FtBaseSede", "Sede", T::Prefixo, "sede"},
          {"FtBaseCidade", "Cidade", T::Prefixo, "cidade"},
          {"FtBaseRodovia", "Rodovia", T::Prefixo, "rodovia"},
          {"FtBaseObservacao", "Observação", T::Prefixo, "observacao"}}},
        {"sindicatojuridico",
         "PgJuridico",
         " Acompanhamento Juridico - ",
         {{"FtJuridicoSede", "Sede", T::Prefixo, "sede"},
          {"FtJuridicoTrabalhador", "Trabalhador", T::Prefixo, "trabalhador"},
          {"FtJuridicoEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtJuridicoAdvogado", "Advogado", T::Prefixo, "advogado"},
          {"FtJuridicoLocal", "Local", T::Prefixo, "local"},
          {"FtJuridicoSituacao", "Situação", T::Prefixo, "situacao"},
          {"FtJuridicoDataInicio", "Data inicial", T::DataHoraMaiorIgual, "datahora"},
          {"FtJuridicoDataFim", "Data final", T::DataHoraMenorIgual, "datahora"}}},
        {"kit",
         "PgKit",
         " Tabela de Kit - ",
         {{"EdCodigo", "Código", T::Prefixo, "KitCodigo"},
          {"EdDescricao", "Descrição", T::Prefixo, "Descricao"}}},
        {"sint60a",
         "PgSintegra",
         "Arquivo Sintegra Tipo 60 A - ",
         {{"EdEmpresa", "Empresa", T::Prefixo, "Empresa"},
          {"EdInicio", "Início", T::DataMaiorIgual, "emissao"},
          {"EdFim", "Fim", T::DataMenorIgual, "emissao"}},
         {},
         true},
        // The union edition's triage and lawsuits: the date, place and party fields filter the
        // columns these tables have (datahora, local, autor).
        {"sindicatotriagem",
         "PgTriagem",
         " Acompanhamento Triagem - ",
         {{"FtTriagemSede", "Sede", T::Prefixo, "sede"},
          {"FtTriagemTrabalhador", "Trabalhador", T::Prefixo, "trabalhador"},
          {"FtTriagemEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtTriagemTipo", "Tipo", T::Prefixo, "tipo"},
          {"FtTriagemAtendente", "Atendente", T::Prefixo, "atendente"},
          {"FtTriagemData", "Data", T::DataIgual, "datahora"},
          {"FtTriagemCidade", "Cidade", T::Prefixo, "local"}}},
        {"sindicatoprocesso",
         "PgProcesso",
         " Acompanhamento de Processo - ",
         {{"FtProcessoSede", "Sede", T::Prefixo, "sede"},
          {"FtProcessoTrabalhador", "Trabalhador", T::Prefixo, "autor"},
          {"FtProcessoEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtProcessoAdvogado", "Advogado", T::Prefixo, "advogado"},
          {"FtProcessoLocal", "Local", T::Prefixo, "local"},
          {"FtProcessoAndamento", "Andamento", T::Prefixo, "andamento"}}},
    };
    return paginas;
}

// Reads the day, month and year from the first ten characters and ignores what follows, so a typed
// time does no harm here. The day must stand in the first two characters: an empty mask leaves
// blanks there, which read as 0 and count as not filled.
bool LerDataFiltro(const QString& texto, QDate& data)
{
    // A masked date counts as filled when its day reads as a number above zero.
    if (texto.left(2).trimmed().toInt() <= 0)
        return false;
    // A day past the end of its month is pulled back into it (31/04 filters by 30/04): the
    // criterion is never dropped for it.
    const TDateTime valor = TextoParaData(texto.left(10));
    // A day above zero does not make a date: text whose remainder cannot be read ends here, and
    // the caller then leaves the criterion out.
    if (valor == DataInvalida)
        return false;
    // `data` is written only after both checks have passed; on the earlier returns it keeps the
    // caller's value, so it may be used only when the result is true.
    data = DecodificarData(valor);
    return data.isValid();
}

} // namespace

// Gives out the same list that PaginaFiltroDe searches, by reference, so a pointer from one lookup
// points into the list returned here.
const std::vector<PaginaFiltro>& PaginasFiltro()
{
    return Paginas();
}

// Finds the page by a linear search. Only the argument is put in small letters, not the stored
// name, so a new page must be listed with its table name in small letters or it is never found.
// The first match wins. The pointer stays valid for the whole run and is not the caller's to
// delete.
const PaginaFiltro* PaginaFiltroDe(const QString& tabela)
{
    for (const PaginaFiltro& p : Paginas())
        if (p.tabela == tabela.toLower())
            return &p;
    return nullptr;
}

// Collects one SQL fragment for each criterion that can be used and joins them with "and", so
// every filled field narrows the result further. On "cep", the values "80", "PR" and three empty
// ones give the cep starting with 80 and the uf equal to PR.
QString MontarCondicaoFiltro(const PaginaFiltro& pagina, const QStringList& valores,
                             const QList<bool>& marcadas)
{
    QStringList partes;
    // Stops at the shorter of the two lists: criteria without a value count as empty, and values
    // beyond the last criterion are ignored.
    for (size_t i = 0; i < pagina.criterios.size() && qsizetype(i) < valores.size(); ++i) {
        const CriterioFiltro& c = pagina.criterios[i];
        const QString valor = valores.at(qsizetype(i));
        // The check of the previous field looks at its raw text, not at whether it produced a
        // condition. On "codorigfornec", "789" and "PARAFUSO" filter by the code alone, while an
        // empty code and "PARAFUSO" filter by the description. The i > 0 test keeps the index from
        // going to -1 should a first criterion carry the flag.
        if (valor.isEmpty() || (c.soSemAnterior && i > 0 && !valores.at(qsizetype(i) - 1).isEmpty()))
            continue;
        // Declared before the switch because C++ does not allow a jump to a later case label past
        // an initialised variable; the cases with locals of their own have braces for the same
        // reason.
        QDate data;
        switch (c.tipo) {
        case T::Prefixo:
            // The wildcard is added before the quoting, so that it lands inside the SQL literal:
            // "80" becomes a search for 80%.
            partes << c.coluna + " like " + ColocarAspas(valor + "%");
            break;
        case T::Contem:
            partes << c.coluna + " like " + ColocarAspas("%" + valor + "%");
            break;
        case T::Igual:
            partes << c.coluna + "=" + ColocarAspas(valor);
            break;
        case T::ContemQualquerCaixa: {
            // Four patterns for one text: for "dor" they are %dor%, %DOR%, %dor% again, and the
            // form with capital initials, which has a wildcard only at its end and so matches just
            // at the start of the column.
            const QStringList formas = {
                ColocarAspas("%" + valor + "%"), ColocarAspas("%" + valor.toUpper() + "%"),
                ColocarAspas("%" + valor.toLower() + "%"), ColocarAspas(PrimeiraMaiuscula(valor) + "%")};
            // The join text repeats the column and "like" between the patterns. The parentheses
            // are required: "and" binds tighter than "or" in SQL, so without them the other
            // criteria would apply to only one of the four patterns.
            partes << "(" + c.coluna + " like " + formas.join(" or " + c.coluna + " like ") + ")";
            break;
        }
        case T::PrefixoDescricaoProduto:
            // The filtered column holds a product code, so the description is resolved inside the
            // statement; all products whose description starts with the text count, not just one.
            partes << c.coluna + " in (select codigo from estoque where descricao like " +
                          ColocarAspas(valor + "%") + ")";
            break;
        case T::DiaInteiro:
            // This break leaves only the switch: an unreadable date adds nothing, and the
            // remaining criteria are still applied.
            if (!LerDataFiltro(valor, data))
                break;
            // One field gives two bounds on the same column, both inclusive: 05/03/2024 asks for
            // 2024-03-05 00:01:00 up to 2024-03-05 23:59:00.
            partes << c.coluna +
                          ">=" + ColocarAspas(data.toString(QStringLiteral("yyyy-MM-dd")) + " 00:01:00") +
                          " and " + c.coluna +
                          "<=" + ColocarAspas(data.toString(QStringLiteral("yyyy-MM-dd")) + " 23:59:00");
            break;
        case T::DataMaiorIgual:
        case T::DataMenorIgual:
        case T::DataIgual:
        case T::DataHoraMaiorIgual:
        case T::DataHoraMenorIgual: {
            // The five date kinds share this reading and the ISO text below, and differ only in
            // the comparison they end up with.
            if (!LerDataFiltro(valor, data))
                break;
            // Year first, the form in which the database compares dates, whatever the order they
            // were typed in.
            const QString iso = data.toString(QStringLiteral("yyyy-MM-dd"));
            // A date-and-time field with its time typed filters from or up to that moment.
            if (c.tipo == T::DataHoraMaiorIgual || c.tipo == T::DataHoraMenorIgual) {
                // The date takes characters 0 to 9, so the time is whatever comes after them:
                // "05/03/2024 14:30" leaves "14:30" once trimmed.
                const QString resto = valor.mid(10).trimmed();
                QTime hora = QTime::fromString(resto, QStringLiteral("HH:mm:ss"));
                // The time may be typed without seconds. QTime::fromString needs the whole text to
                // fit the format, so "14:30" fails the first attempt and is read by this one as
                // 14:30:00.
                if (!hora.isValid())
                    hora = QTime::fromString(resto, QStringLiteral("HH:mm"));
                // An absent or unreadable time is no reason to drop the criterion: control falls
                // through to the whole-day comparisons below, which use the date alone.
                if (hora.isValid()) {
                    partes << c.coluna + (c.tipo == T::DataHoraMaiorIgual ? ">=" : "<=") +
                                  ColocarAspas(iso + " " + hora.toString(QStringLiteral("HH:mm:ss")));
                    // Ends the case here, otherwise the whole-day bound would be added beside the
                    // exact one. For an upper limit of 05/03/2024 14:30 the single condition is up
                    // to 2024-03-05 14:30:00.
                    break;
                }
            }
            // A bare date compared with a date-and-time column stands for its midnight. That suits
            // a lower bound, but as an upper bound it would lose the last day, so
            // DataHoraMenorIgual without a time gets 23:59:59 added: 05/03/2024 reaches 2024-03-05
            // 23:59:59. DataMenorIgual compares with the bare date.
            if (c.tipo == T::DataIgual)
                // A date-and-time column matches every moment of the day.
                partes << "date(" + c.coluna + ")=" + ColocarAspas(iso);
            else if (c.tipo == T::DataMaiorIgual || c.tipo == T::DataHoraMaiorIgual)
                partes << c.coluna + ">=" + ColocarAspas(iso);
            else
                partes << c.coluna +
                              "<=" + ColocarAspas(c.tipo == T::DataHoraMenorIgual ? iso + " 23:59:59" : iso);
            break;
        }
        }
    }
    // Boxes act as alternatives. On "correio", confirmed and pending together cover both states,
    // which is the same as no box at all, so only a single tick adds a condition. value() gives
    // false past the end of the list, so a short `marcadas` is allowed.
    if (marcadas.count(true) == 1)
        for (size_t i = 0; i < pagina.caixas.size(); ++i)
            if (marcadas.value(qsizetype(i)))
                partes << pagina.caixas[i].condicao;
    // Tested before the page's own condition is added: with nothing filled the result is empty
    // even for a page that has one, and a caller can tell "no filter" from a filter.
    if (partes.isEmpty())
        return {};
    // Added only beside real criteria. On "sysint", a typed word gives the two id_erro exclusions
    // first and then the search in the text.
    if (!pagina.condicaoPropria.isEmpty())
        partes.prepend(pagina.condicaoPropria);
    // The leading space lets the clause be appended straight after a table name.
    return " where " + partes.join(" and ");
}

// Builds the SQL condition and its readable description side by side, one block for each filled
// field, so a new criterion has to add to both or the prints will not show what was filtered. The
// blocks are joined with "and": an animal code and a chip that belong to two different animals ask
// for two values of id_animal at once and match nothing.
QString CondicaoDosesVacina(Connection& conexao, const FiltroDoseVacina& f, QString& descricao)
{
    QStringList partes;
    // The blocks below append with +=, so text left from an earlier filter has to be cleared
    // first.
    descricao.clear();
    // The same test of the day that LerDataFiltro makes: the blanks of an empty mask read as 0,
    // and the date is left out instead of being refused.
    const auto preenchida = [](const QString& data) { return data.left(2).trimmed().toInt() > 0; };
    // The check must come before the conversion. Unlike LerDataFiltro, which pulls 31/04 back to
    // 30/04, this page refuses a date that does not exist, with `legenda` naming the field in the
    // message.
    const auto data = [&](const QString& texto, const QString& legenda) {
        ValidarDataEdit(texto, legenda, {});
        return ColocarAspas(DataIso(texto));
    };
    // The animal found by one of its columns; none found matches no dose.
    const auto animal = [&](const QString& condicao) {
        // Runs at once, while the clause is being built, so each animal field that is filled costs
        // one query.
        const ResultSet r = conexao.query("select id_animal from petanimal where " + condicao + " limit 1");
        // No row and a null id both end as an empty text. The condition is still added with it;
        // leaving it out would widen the result to the doses of every animal.
        const QString id = r.rows.empty() ? QString() : r.rows.front().at(0).value_or(QString());
        partes << "id_animal=" + ColocarAspas(id);
    };
    if (preenchida(f.dataInicio)) {
        partes << "dataprevista>=" + data(f.dataInicio, "a data Inicial");
        descricao += "(data prevista >= " + f.dataInicio + ") ";
    }
    if (!f.codigoAnimal.isEmpty()) {
        animal("codigo=" + ColocarAspas(f.codigoAnimal));
        descricao += "(cod animal=" + f.codigoAnimal + ") ";
    }
    if (!f.chipAnimal.isEmpty()) {
        animal("chip=" + ColocarAspas(f.chipAnimal));
        descricao += "(cod chip=" + f.chipAnimal + ") ";
    }
    // A name alone may belong to animals of several customers, so the search is limited to
    // `idCliente`, which the caller must have filled even when the customer field itself is empty.
    if (!f.nomeAnimal.isEmpty()) {
        animal("id_cliente=" + ColocarAspas(f.idCliente) + " and nome=" + ColocarAspas(f.nomeAnimal));
        descricao += "(Animal=" + f.nomeAnimal + ") ";
    }
    // The typed name decides whether the criterion applies and appears in the description, but the
    // comparison uses the id, so the two must be kept in step by the caller.
    if (!f.cliente.isEmpty()) {
        partes << "id_cliente=" + ColocarAspas(f.idCliente);
        descricao += "(Cliente=" + f.cliente + ") ";
    }
    if (preenchida(f.dataFim)) {
        partes << "dataprevista<=" + data(f.dataFim, "a data final");
        descricao += "(data prevista <= " + f.dataFim + ") ";
    }
    // The bounds on the given date use the same two captions as those on the planned date, so the
    // message for a bad date reads alike for both pairs.
    if (preenchida(f.dataInicioEfetivada)) {
        partes << "dataefetivada>=" + data(f.dataInicioEfetivada, "a data Inicial");
        descricao += "(data efetivada >= " + f.dataInicioEfetivada + ") ";
    }
    if (preenchida(f.dataFimEfetivada)) {
        partes << "dataefetivada<=" + data(f.dataFimEfetivada, "a data final");
        descricao += "(data efetivada <= " + f.dataFimEfetivada + ") ";
    }
    // One of the two branches always adds a condition, so the clause is never empty and " where "
    // below always has something after it. In the other branch a dose without a given date drops
    // out because a comparison with null is never true in SQL.
    if (f.naoVacinados) {
        partes << "dataefetivada is null";
        descricao += "(nao vacinados) ";
    } else {
        // Only doses already given.
        partes << "dataefetivada>='1900-01-01'";
        descricao += "(vacinados) ";
    }
    return " where " + partes.join(" and ");
}

// The choice is compared as exact text, capitals included. The text put in `tecnologia` is for
// display and can differ from the value filtered: "App" is searched for and "APP" is shown. A
// choice outside the list adds no condition on tech and leaves `tecnologia` as the caller passed
// it.
QString CondicaoModulos(const QString& escolha, bool inativos, const QString& visivel, QString& tecnologia)
{
    QStringList partes;
    if (escolha == "Rerazaz") {
        partes << "tech=" + ColocarAspas("Rerazaz");
        tecnologia = "Rerazaz";
    } else if (escolha == "Aerovo") {
        partes << "tech=" + ColocarAspas("Aerovo");
        tecnologia = "Aerovo";
    } else if (escolha == "Aerovo + Rerazaz") {
        // The parentheses keep the two alternatives together once "and" joins the conditions on
        // ativo and Visivel; without them the Aerovo rows would escape those conditions.
        partes << "(tech=" + ColocarAspas("Aerovo") + " or tech=" + ColocarAspas("Rerazaz") + ")";
        tecnologia = "Aerovo";
    } else if (escolha == "App") {
        partes << "tech=" + ColocarAspas("App");
        tecnologia = "APP";
    } else if (escolha == "Nivaro Exclusivo") {
        partes << "tech=" + ColocarAspas("Nivaro");
        tecnologia = "Nivaro";
    }
    // Added whatever the choice, so the returned condition is never empty. The flag swaps one set
    // for the other: it lists the inactive modules alone, not the inactive ones beside the active.
    partes << "ativo=" + ColocarAspas(inativos ? "N" : "S");
    if (!visivel.isEmpty())
        partes << "Visivel=" + ColocarAspas(visivel);
    // Without " where ", so the caller can place it after its own or join it to other conditions.
    return partes.join(" and ");
}

// A chain of early returns in order of precedence: a code of 10 typed together with a group
// filters by the code 10 and the group is ignored. Unlike the other builders, it never joins
// criteria with "and".
QString CondicaoKitMateriaPrima(Connection& conexao, const QString& codigo, const QString& descricao,
                                const QString& grupo, const QString& subgrupo)
{
    if (!codigo.isEmpty())
        return " where CodigoProduto=" + ColocarAspas(codigo);
    // The description must match in full, not by its start, and is resolved to a single product
    // code with a query of its own; it is the only path that uses the connection.
    if (!descricao.isEmpty()) {
        const ResultSet r = conexao.query(
            "select codigo from estoque where descricao=" + ColocarAspas(descricao) + " limit 1");
        // When no product has the description, the comparison with an empty code is kept, since
        // returning no clause would list every kit instead of none.
        return " where CodigoProduto=" +
               ColocarAspas(r.rows.empty() ? QString() : r.rows.front().at(0).value_or(QString()));
    }
    // The products of the group through a subquery: a join would bring the products' own columns
    // (their company among them) into the kit list and its grouping.
    if (!grupo.isEmpty())
        return " where codigoproduto in (select codigo from estoque where grupo=" + ColocarAspas(grupo) + ")";
    // Reached only with the code, the description and the group all empty, so a subgroup typed
    // beside a group has no effect.
    if (!subgrupo.isEmpty())
        return " where codigoproduto in (select codigo from estoque where subgrupo=" +
               ColocarAspas(subgrupo) + ")";
    // Nothing filled: no clause at all, and the caller's text goes straight from the table to its
    // grouping.
    return {};
}
