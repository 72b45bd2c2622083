#include "tables/descricao_tabela.h"

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/session/globais.h"

// The general registries and commercial tables: people, addresses, company-wide lookups.
// Column settings: caption, width, hidden, read-only, input rule, mask, format, position.

namespace {

using R = RegraEntrada;
using P = PadraoNovaLinha::Tipo;

std::vector<DescricaoTabela> MontarDescricoes()
{
    const QString moeda = MarcaMoeda;
    // The departments: the same query and page under two rights.
    const auto departamento = [](const QString& editor, const QString& direito) {
        return DescricaoTabela{
            .editor = editor,
            .tabela = "departamento",
            .sql = "select * from departamento",
            .titulo = "Tabela de Departamentos",
            .direito = direito,
            .protegidos = "EIPA",
            .colunas = {{.nome = "descricao", .legenda = "Descrição", .largura = 30, .posicao = 0},
                        {.nome = "empresa", .legenda = "Empresa [F3]", .largura = 15, .posicao = 1},
                        {.nome = "responsavel", .legenda = "Responsável [F3]", .largura = 25, .posicao = 2},
                        {.nome = "substituto", .legenda = "Substituto [F3]", .largura = 25, .posicao = 3},
                        {.nome = "missao", .legenda = "Funções / Competência"}},
            .ocultas = {"recno", "id_responsavel", "id_substituto", "missao"},
            .textoRico = "missao",
            .paginaAoLado = true,
            .tamanhoPagina = 40,
            .maximizar = true,
            .ajusteMax = true};
    };
    return {
        {.editor = "EditarSetor",
         .tabela = "setor",
         .sql = "select * from setor order by descricao",
         .titulo = "Tabela de Setor",
         .direito = "parlenkorganizersetor",
         .protegidos = "EIPA",
         .memo = "missao",
         .tituloMemo = "Descrição das funções",
         .paginaAoLado = true,
         .tamanhoPagina = 40,
         .maximizar = true},
        departamento("EditarDepartamento", "tabelasdepartamento"),
        departamento("EditarParlenkOrganizerDepartamento", "parlenkorganizerdepartamento"),
        {.editor = "EditarVendedorGrupoSalario",
         .tabela = "vendedorgruposalario",
         .sql = "select * from vendedorgruposalario",
         .titulo = "Tabela de grupo de salário",
         .direito = "vendedorgruposalario",
         .protegidos = "EIPA",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "grupo", .legenda = "Grupo"},
                     {.nome = "salarioinicial", .legenda = "Salário inicial", .formato = "#,##0.00"},
                     {.nome = "percentual", .legenda = "% nível", .formato = "0.00"},
                     {.nome = "qtdenivel", .legenda = "Qtde nivel"}},
         .ocultas = {"recno", "funcao"},
         .memo = "funcao",
         .tituloMemo = "Responsabilidades do grupo",
         .tamanhoPagina = 20},
        {.editor = "EditarDescConvenio",
         .tabela = "descconvenio",
         .sql = "select * from descconvenio order by descricao",
         .titulo = "Desconto por convênio",
         .direito = "conveniodesconto",
         .protegidos = "EIA",
         .colunas = {{.nome = "id_convenio", .legenda = "Id", .somenteLeitura = true},
                     {.nome = "descricao", .legenda = "Descrição", .largura = 40},
                     {.nome = "descontoavista", .legenda = "% desc a vista", .formato = "0.00"},
                     {.nome = "descontoaprazo", .legenda = "% desc a prazo", .formato = "0.00"}},
         .ocultas = {"recno"}},
        {.editor = "EditarFuncao",
         .tabela = "funcao",
         .sql = "select * from funcao order by descricao",
         .titulo = "Tabela de Funções",
         .direito = "parlenkorganizerfuncao",
         .protegidos = "EIPA",
         .modo = ModoEditor::SemEspera,
         .colunas =
             {{.nome = "descricao", .legenda = "Descrição das Atividades", .largura = 40, .posicao = 0}},
         .ocultas = {"id_funcao", "recno", "responsabilidade"},
         .padroes = {{P::ProximoNumero, "id_funcao"}},
         .memo = "responsabilidade",
         .tituloMemo = "Definição das responsabilidades da funcão",
         .paginaAoLado = true,
         .tamanhoPagina = 70,
         .maximizar = true},
        {.editor = "EditarTipoCli",
         .tabela = "tipocli",
         .sql = "select * from tipocli order by tipo",
         .titulo = "Tipo de Cliente",
         .direito = "tipocli",
         .protegidos = "EIA",
         .colunas = {{.nome = "tipo", .legenda = "Tipo", .largura = 30, .regra = R::SemApostrofo}},
         .ocultas = {"recno"}},
        {.editor = "EditarTipoSer",
         .tabela = "tiposer",
         .sql = "select * from tiposer order by descricao",
         .titulo = "Tabela de Situação",
         .direito = "tiposervico",
         .protegidos = "EIPA",
         .ocultas = {"recno"}},
        {.editor = "EditarMotivoCancela",
         .tabela = "motivocancela",
         .sql = "select * from motivocancela order by descricao",
         .titulo = "Motivo cancelamento",
         .protegidos = "EIA",
         .chaves = {"enterprisemotivocanelamentoexcluir",
                    "enterprisemotivocanelamentoincluir",
                    {},
                    "enterprisemotivocanelamentoalterar"},
         .ocultas = {"recno"}},
        {.editor = "EditarPais",
         .tabela = "pais",
         .sql = "select * from pais order by id_pais",
         .titulo = "Tabela de países",
         .direito = "pais",
         .protegidos = "EIA",
         .colunas = {{.nome = "pais", .legenda = "País", .largura = 30, .regra = R::FirstUpper, .posicao = 0},
                     {.nome = "codigo", .legenda = "código", .largura = 10, .posicao = 2},
                     {.nome = "id_pais", .legenda = "ID", .somenteLeitura = true}},
         .ocultas = {"recno"},
         .padroes = {{P::ProximoNumero, "id_pais"}}},
        {.editor = "EditarEstado",
         .tabela = "estado",
         .sql = "select * from estado order by codigo",
         .titulo = "Estados / Províncias",
         .direito = "estado",
         .protegidos = "EIPA",
         .ocultas = {"recno"}},
        {.editor = "EditarCidade",
         .tabela = "cidade",
         .sql = "select * from cidade order by cidade",
         .titulo = "Tabela de cidades",
         .ligados = "EIAF",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "cidadecodigo", .legenda = "Código Nacional"},
                     {.nome = "cidade", .legenda = "Nome da cidade", .regra = R::PriMaiuscula}},
         .ocultas = {"recno"}},
        {.editor = "EditarBairro",
         .tabela = "bairro",
         .sql = "select * from bairro order by bairro",
         .titulo = "Tabela de bairro",
         .direito = "bairro",
         .protegidos = "EIA",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "bairro", .legenda = "Nome do bairro", .regra = R::PriMaiuscula},
                     {.nome = "taxaentrega",
                      .legenda = moeda + "Tx entrega delivery",
                      .formato = "#,##0.000"}},
         .ocultas = {"recno"}},
        {.editor = "EditarLogradouro",
         .tabela = "logradouro",
         .sql = "select * from logradouro order by logradouro",
         .titulo = "Tabela de ogradouro",
         .direito = "logradouro",
         .protegidos = "EIA",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "logradouro", .legenda = "Logradouro"}},
         .ocultas = {"recno"}},
        {.editor = "EditarCep",
         .tabela = "cep",
         .sql = "select * from cep order by cep limit 0,100",
         .titulo = "CEP - Mostrado apenas os 100 primeiros",
         .direito = "cep",
         .protegidos = "EIA",
         .ligados = "F",
         .colunas =
             {{.nome = "cep", .legenda = "Nome", .largura = 10, .mascara = "99999-999", .posicao = 0},
              {.nome = "uf", .legenda = "UF", .largura = 5, .regra = R::Maiusculas, .posicao = 1},
              {.nome = "cidade", .legenda = "Cidade", .largura = 25, .regra = R::FirstUpper, .posicao = 2},
              {.nome = "bairro", .legenda = "Bairro", .largura = 25, .regra = R::FirstUpper, .posicao = 3},
              {.nome = "tipologradouro", .legenda = "Tipo Logradouro", .largura = 10, .posicao = 4},
              {.nome = "logradouro",
               .legenda = "Logradouro",
               .largura = 40,
               .regra = R::Maiusculas,
               .posicao = 4}},
         .ocultas = {"recno"}},
        {.editor = "EditarCivil",
         .tabela = "civil",
         .sql = "select * from civil order by descricao",
         .titulo = "Tabela de Estado Civil",
         .ligados = "EIPA",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "descricao", .legenda = "Descrição", .regra = R::FirstUpper}},
         .ocultas = {"recno"}},
        {.editor = "EditarProfissao",
         .tabela = "profissao",
         .sql = "select * from profissao order by descricao",
         .titulo = "Tabela de Profissões",
         .direito = "secundariaprofissao",
         .protegidos = "EIPA",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "descricao", .legenda = "Descrição", .regra = R::PriMaiuscula}},
         .ocultas = {"recno"}},
        {.editor = "EditarIndica",
         .tabela = "indica",
         .sql = "select * from indica order by indicacao",
         .titulo = "Quem está Indicando",
         .direito = "indicacao",
         .protegidos = "EIPA",
         .colunas = {{.nome = "id_indica", .somenteLeitura = true, .posicao = 0},
                     {.nome = "indicacao", .legenda = "Indicação", .largura = 30, .posicao = 1},
                     {.nome = "comissao",
                      .legenda = "% comissão",
                      .largura = 15,
                      .formato = "#,##0.00",
                      .posicao = 2},
                     {.nome = "telefone", .legenda = "Telefone fixo", .largura = 20, .posicao = 3},
                     {.nome = "celular", .legenda = "Celular", .largura = 20, .posicao = 4},
                     {.nome = "email", .legenda = "Email", .largura = 30, .posicao = 5},
                     {.nome = "aniversario",
                      .legenda = "Dia/Mês Aniversário",
                      .largura = 10,
                      .mascara = "99/99",
                      .posicao = 6},
                     {.nome = "ativo", .legenda = "Ativo (S/N)", .largura = 12, .posicao = 7}},
         .ocultas = {"recno"},
         .padroes = {{P::ProximoNumero, "id_indica"}},
         .maximizar = true,
         .ajusteMax = true},
        {.editor = "EditarCiente",
         .tabela = "ciente",
         .sql = "select * from ciente order by descricao",
         .titulo = "Mídia de indicação",
         .direito = "origemindicacao",
         .protegidos = "EIA",
         .modo = ModoEditor::Modal,
         .ocultas = {"recno"}},
        {.editor = "EditarAtividad",
         .tabela = "atividad",
         .sql = "select * from atividad order by atividade",
         .titulo = "Atividade de Cliente e Fornecedor",
         .protegidos = "EIPA",
         .chaves = {"clienteexcluiratividadetipocli", "clienteincluiratividadetipocli",
                    "clienteimprimiratividadetipocli", "clientealteraratividadetipocli"},
         .modo = ModoEditor::Modal,
         .ocultas = {"recno"}},
        {.editor = "EditarSituacao",
         .tabela = "situacao",
         .sql = "select * from situacao order by situacao",
         .titulo = "Tabela de Situação",
         .direito = "situacaosecundaria",
         .protegidos = "EIA",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "descricao", .legenda = "Descrição", .regra = R::FirstUpper}},
         .ocultas = {"recno"}},
        {.editor = "EditarDolar",
         .tabela = "dolar",
         .sql = "select * from dolar order by data desc",
         .titulo = "Dolar diário",
         .protegidos = "EIPA",
         .chaves = {"DolarExcluir", "DolarIncluir", "DolarImprimir", "DolarAlterar"},
         .colunas = {{.nome = "data", .legenda = "Data", .regra = R::DataValida, .formato = "dd/mm/yyyy"},
                     {.nome = "valor", .legenda = moeda + " Paralelo", .formato = "#,##0.000"},
                     {.nome = "valoroficial", .legenda = moeda + " Oficial", .formato = "#,##0.000"}},
         .ocultas = {"recno"}},
        {.editor = "EditarFeriado",
         .tabela = "feriado",
         .sql = "select * from feriado order by dataferiado",
         .titulo = "Tabela de Feríados",
         .colunas =
             {{.nome = "dataferiado",
               .legenda = "Data",
               .largura = 10,
               .mascara = "99/99/9999",
               .posicao = 0},
              {.nome = "descricao", .legenda = "Descreva o motivo do feríado", .largura = 40, .posicao = 1}},
         .ocultas = {"recno"},
         .somenteSupervisor = true},
        {.editor = "EditarExtra1",
         .tabela = "extra1",
         .sql = "select * from extra1 order by descricao",
         .titulo = "Tabela de ",
         .tituloConfigurado = "NomeExtra1",
         .ligados = "EIAF",
         .modo = ModoEditor::Modal,
         .ocultas = {"recno"}},
        {.editor = "EditarExtra2",
         .tabela = "extra2",
         .sql = "select * from extra2 order by descricao",
         .titulo = "Tabela de ",
         .tituloConfigurado = "NomeExtra2",
         .ligados = "EIA",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "descricao", .legenda = "Descrição", .regra = R::FirstUpper}},
         .ocultas = {"recno"}},
        {.editor = "EditarExtra3",
         .tabela = "extra3",
         .sql = "select * from extra3 order by descricao",
         .titulo = "Tabela de ",
         .tituloConfigurado = "NomeExtra3",
         .ligados = "EIA",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "descricao", .legenda = "Descrição", .regra = R::FirstUpper}},
         .ocultas = {"recno"}},
        {.editor = "EditarMaquina",
         .tabela = "maquina",
         .sql = "select * from maquina order by maquina",
         .titulo = "Tabela de Máquinas",
         .direito = "tabelamaquina",
         .protegidos = "EIA",
         .padroes = {{P::ProximoNumero, "id_maquina"}}},
        {.editor = "EditarUsuarios",
         .tabela = "usuario",
         .sql = "select * from usuario order by usuario",
         .titulo = "Usuários Ativos no Sistema",
         .ligados = "E",
         .modo = ModoEditor::SemEspera,
         .maximizar = true,
         .bloqueio = true},
        {.editor = "EditarTransportadora",
         .tabela = "transpor",
         .sql = "select * from transpor order by nome",
         .titulo = "Tabela de Transportadora",
         .ligados = "EIA",
         .modo = ModoEditor::SemEspera},
        {.editor = "EditarMargem",
         .tabela = "margem",
         .sql = "select * from margem order by margemInicio",
         .titulo = "Margem de Lucro para Comissão",
         .ligados = "EIA",
         .modo = ModoEditor::SemEspera,
         .colunas = {{.nome = "margeminicio", .legenda = "Margem Início", .formato = "#,##0.00"},
                     {.nome = "margemfim", .legenda = "Margem Fim", .formato = "#,##0.00"},
                     {.nome = "comissao", .legenda = "% Comissão", .formato = "#,##0.00"}},
         .ocultas = {"recno"}},
        {.editor = "EditarPreco",
         .tabela = "preco",
         .sql = "select * from preco order by cliente",
         .titulo = "Preço e prazo por cliente",
         .protegidos = "EIPA",
         .chaves = {"PrecoExcluir", "PrecoIncluir", "PrecoImprimir", "PrecoAlterar"},
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "cliente", .legenda = "Cliente [F3]", .largura = 40},
                     {.nome = "preco", .legenda = "Preço", .formato = "#,##0.0000"},
                     {.nome = "desconto", .legenda = "Desconto %", .formato = "#,##0.00"}},
         .ocultas = {"recno"}},
        {.editor = "EditarEnvelope",
         .tabela = "envelope",
         .sql = "select * from envelope order by numero",
         .titulo = "Controle de Numeração de Envelope",
         .direito = "caixaenvelope",
         .protegidos = "EIA",
         .modo = ModoEditor::Modal,
         .colunas = {{.nome = "numero", .legenda = "Nome", .largura = 10, .posicao = 0},
                     {.nome = "usado",
                      .legenda = "Utilizado (S/N)",
                      .largura = 1,
                      .regra = R::Maiusculas,
                      .posicao = 1},
                     {.nome = "numeroorcamento",
                      .legenda = "Número do Orçamento",
                      .largura = 15,
                      .posicao = 2,
                      .esquerda = true},
                     {.nome = "numerovenda",
                      .legenda = "Número da Venda",
                      .largura = 15,
                      .posicao = 3,
                      .esquerda = true}},
         .ocultas = {"recno"},
         .padroes = {{P::Texto, "usado", "N"}},
         .geraNumero = true},
        {.editor = "EditarCorreio",
         .tabela = "correio",
         .sql =
             "select * from correio where quemconfirmou='' or quemconfirmou is null order by datahoracriacao",
         .titulo = "Controle de Correspondência",
         .direito = "enterprisecorreio",
         .protegidos = "EIA",
         .ligados = "F",
         .modo = ModoEditor::SemEspera,
         .padroes = {{P::Usuario, "usuario"},
                     {P::DataHoraAtual, "datahoracriacao"},
                     {P::Texto, "quemconfirmou", ""}},
         .maximizar = true},
    };
}

} // namespace

const std::vector<DescricaoTabela>& DescricoesTabelas()
{
    static const std::vector<DescricaoTabela> descricoes = [] {
        std::vector<DescricaoTabela> todas = MontarDescricoes();
        for (auto&& parte :
             {DescricoesEstoque(), DescricoesFinancas(), DescricoesEdicoes(), DescricoesTransporte()})
            todas.insert(todas.end(), parte.begin(), parte.end());
        return todas;
    }();
    return descricoes;
}

const DescricaoTabela* DescricaoDoEditor(const QString& editorDado)
{
    QString editor = editorDado;
    editor.remove(QStringLiteral("TTabelasAdmin."));
    for (const DescricaoTabela& d : DescricoesTabelas())
        if (d.variante.isEmpty() && d.editor.compare(editor, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

const DescricaoTabela* DescricaoDoEditor(const QString& editorDado, const QString& modo)
{
    QString editor = editorDado;
    editor.remove(QStringLiteral("TTabelasAdmin."));
    // The E520 and E530 registers are one entry method, given the register's code.
    if (editor.compare(QStringLiteral("EditarSpedE520_E530"), Qt::CaseInsensitive) == 0)
        return modo == "E520" || modo == "E530" ? DescricaoDoEditor("EditarSped" + modo) : nullptr;
    if (!modo.isEmpty())
        for (const DescricaoTabela& d : DescricoesTabelas())
            if (d.variante.compare(modo, Qt::CaseInsensitive) == 0 &&
                d.editor.compare(editor, Qt::CaseInsensitive) == 0)
                return &d;
    return DescricaoDoEditor(editor);
}

const DescricaoTabela* DescricaoDaTabela(const QString& tabela)
{
    for (const DescricaoTabela& d : DescricoesTabelas())
        if (d.tabela == tabela.toLower())
            return &d;
    return nullptr;
}

QString TituloDaTabela(const DescricaoTabela& descricao)
{
    return descricao.tituloConfigurado.isEmpty()
               ? descricao.titulo
               : descricao.titulo + Settings().text(descricao.tituloConfigurado);
}

QString NomeTabelaTrabalho(const DescricaoTabela& descricao)
{
    const QString nome = NomeTabelaMaquina(descricao.tabelaTrabalho);
    return nome.isEmpty() ? descricao.tabelaTrabalho + CodigoMaquina.toLower() : nome;
}

QStringList ColunasMemo(const DescricaoTabela& descricao)
{
    QStringList colunas;
    if (!descricao.memo.isEmpty())
        colunas << descricao.memo;
    for (const PaginaMemo& p : descricao.maisMemos)
        colunas << p.coluna;
    return colunas;
}
