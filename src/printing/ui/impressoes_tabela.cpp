#include "printing/ui/impressoes_tabela.h"

#include "printing/db_fast_report.h"
#include "printing/generico01.h"
#include "printing/generico05.h"
#include "printing/listagem_plana.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/papel_timbrado.h"
#include "printing/ui/report_dispatch.h"
#include "tables/descricao_tabela.h"
#include "tables/impressao_tabela.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

namespace {

struct ColunaImpressaoTabela
{
    QString cabecalho;
    QString campo;
    int largura;
    QString mascara{}; // display mask of a number column
};

QString CampoImpressao(Dataset& d, const QString& campo)
{
    const Field* f = d.findField(campo);
    return f ? f->asString() : QString();
}

// A listing of the template data module's first query in the columns given.
report::Report ListagemDaConsulta(const VariaveisFast& v, const std::vector<ColunaImpressaoTabela>& colunas)
{
    static Dataset vazio(&QvDbGlobal().Rede, "vazio");
    TDbFrp* db = DbFrp();
    const Dataset& dados = db && db->Zq(1).active() ? db->Zq(1) : vazio;
    TGenerico01 lista(dados);
    lista.Imagem = EstadoVariaveis().EmpresaLogo;
    lista.TituloPrincipal = v.TituloPrincipal;
    lista.TituloSecundario = v.TituloSecundario;
    lista.TituloTerciario = v.TituloTerciario;
    for (const ColunaImpressaoTabela& c : colunas)
        lista.Colunas.push_back(
            {.cabecalho = c.cabecalho, .largura = c.largura, .campo = c.campo, .mascara = c.mascara});
    return lista.Montar();
}

const std::vector<ColunaImpressaoTabela>& ColunasAnaliticas()
{
    static const std::vector<ColunaImpressaoTabela> c = {
        {"Empresa", "empresa", 70}, {"Código", "codigo", 70}, {"Descrição", "descricao", 170},
        {"Tipo", "tipox", 30},      {"Ativo", "ativo", 30},   {"Natureza", "cod_nat_cc", 45},
        {"Ind.", "ind_cta", 30},    {"Nível", "nivel", 35},   {"Conta contábil", "cod_cta", 90}};
    return c;
}

// Opens the first query of a fresh template data module; false, with the user told, when it
// found nothing (the data module is freed then). The notice of an empty price list closes by
// itself after two seconds; the analytic listings' error waits for its OK.
bool AbrirConsultaImpressao(const QString& sql, const QString& semDados, bool erro)
{
    PrepararFast("1");
    Dataset& q = DbFrp()->Zq(1);
    q.close();
    q.setSql(sql);
    q.open();
    if (!q.isEmpty())
        return true;
    PrepararFast("0");
    MostrarMensagem(erro ? semDados : NomeUsuario + semDados, "Atenção", erro ? "ERRO" : "OK",
                    {.tempo = erro ? 0 : 2});
    return false;
}

void ImprimirModeloTabela(const QString& modelo, const PedidoListagemTabela& p, const QString& terceiro)
{
    ImprimirFast(modelo, EstadoVariaveis().EmpresaRazaoSocial, TituloDaTabela(p.descricao), terceiro, p.tela,
                 "");
    PrepararFast("0");
}

// The quoted values of a column over every row of the dataset, for an "in (...)" list.
QString ValoresDasLinhas(Dataset& d, const QString& campo)
{
    QStringList valores;
    const int atual = d.recNo();
    for (d.first(); !d.eof(); d.next())
        valores << ColocarAspas(CampoImpressao(d, campo));
    if (atual > 0)
        d.setRecNo(atual);
    return valores.isEmpty() ? QStringLiteral("''") : valores.join(',');
}

// The landscape listing of the union records too wide for a portrait page.
bool ImprimirPaisagemTabela(const PedidoListagemTabela& p)
{
    const int d = Qt::AlignRight;
    std::vector<SlotListagem> colunas;
    QString detalhe;
    bool detalheRico = false;
    // The text columns that grow to their text: a longer value wraps and its row grows, where the
    // other columns are cut at their edge.
    const auto cresce = [](SlotListagem s) {
        s.ajustar = true;
        return s;
    };
    if (p.tipo == "vendedorsalario") {
        // The salary levels with their fourteen group values, each captioned as the grid
        // captions its column: the label the table's settings give it, else the field's name.
        const auto legenda = [&p](const QString& campo) {
            for (const ColunaTabela& c : p.descricao.colunas)
                if (c.nome.compare(campo, Qt::CaseInsensitive) == 0 && !c.legenda.isEmpty())
                    return c.legenda;
            return campo;
        };
        colunas = {{"Nível", 20, 0, "nivel"}};
        for (int i = 1; i <= 14; ++i) {
            const QString campo = QString("grupo%1").arg(i, 2, 10, QChar('0'));
            const int largura = i <= 5 ? 60 : i <= 11 ? 80 : 70;
            colunas.push_back({.cabecalho = legenda(campo),
                               .largura = largura,
                               .alinhamento = d,
                               .campo = campo,
                               .mascara = "#,##0.00"});
        }
    } else if (p.tipo == "SindicatoTrabalhador") {
        colunas = {{"Sede", 100, 0, "sede"},
                   cresce({"Trabalhador", 150, 0, "nome"}),
                   cresce({"Empresa", 150, 0, "companhia"}),
                   cresce({"Identidade", 60, 0, "identidade"}),
                   cresce({"Função", 80, 0, "funcao"}),
                   {"Fone. Res.", 70, 0, "foneresidencial"},
                   {"Demissão", 70, 0, "demissao"},
                   cresce({"Email", 270, 0, "email"}),
                   {"Salário", 80, d, "salario"}};
    } else if (p.tipo == "SindicatoLicitacao") {
        colunas = {
            {"Edital", 100, 0, "edital"},
            cresce({"Sede", 100, 0, "subsede"}),
            cresce({"Categoria", 100, 0, "categoria"}),
            cresce({"Empresa", 200, 0, "empresa"}),
            {"Data", 50, 0, "data"},
            cresce({"Tipo Obra", 100, 0, "tipoobra"}),
            {"Local Obra", 150, 0, "localobra"},
            cresce({"Orgão", 100, 0, "orgao"}),
            {.cabecalho = "Valor", .largura = 70, .alinhamento = d, .campo = "valor", .mascara = "#,##0.00"},
            {.cabecalho = "Valor Adit",
             .largura = 50,
             .alinhamento = d,
             .campo = "valoraditivo",
             .mascara = "#,##0.00"}};
        detalhe = "enderecoobra";
        detalheRico = true;
    } else if (p.tipo == "SindicatoHomologacao") {
        colunas = {{"Sede", 100, 0, "sede"},
                   cresce({"Trabalhador", 190, 0, "trabalhador"}),
                   {"Função", 60, 0, "funcao"},
                   cresce({"Situação", 120, 0, "situacao"}),
                   cresce({"Empresa", 160, 0, "empresa"}),
                   {"Tipo", 60, 0, "tipo"},
                   {"Data", 80, Qt::AlignHCenter, "data"},
                   cresce({"Local", 100, 0, "local"}),
                   {"Assistente", 80, 0, "atendente"},
                   {"Valor", 80, d, "valor"}};
        detalhe = "observacao";
    } else {
        return false;
    }
    Dataset& dados = p.dados;
    TGenerico05 lista(dados);
    lista.Imagem = EstadoVariaveis().EmpresaLogo;
    lista.TituloPrincipal = TituloDaTabela(p.descricao);
    lista.TituloSecundario = EstadoVariaveis().EmpresaRazaoSocial;
    // Landscape listings never print the filter.
    for (const SlotListagem& c : colunas)
        if (dados.findField(c.campo))
            lista.Colunas.push_back(c);
    if (dados.findField(detalhe)) {
        lista.MbDetalhada = detalhe;
        lista.MbDetalhadaRich = detalheRico;
    }
    if (p.tipo == "SindicatoHomologacao") {
        // The rows the grid shows (the filter's), counted and totalled.
        // Summed in whole cents: the amounts carry two decimals, and a sum of floating values
        // could drift a cent over a long list.
        qint64 centavos = 0;
        int linhas = 0;
        for (dados.first(); !dados.eof(); dados.next()) {
            ++linhas;
            if (const Field* f = dados.findField("valor"); f && !f->isNull())
                centavos += qRound64(f->asFloat() * 100);
        }
        dados.first();
        lista.QrMemo1 = {"Qtde= " + QString::number(linhas) +
                         " Total = " + TextoFixo(double(centavos) / 100, 2, 15)};
    }
    report::Report r = lista.Montar();
    ImprimirRelatorioFortes(p.tela, r, "N", "", 1, "N");
    return true;
}

} // namespace

bool ImprimirEspecialTabela(const PedidoListagemTabela& p)
{
    if (ImprimirPaisagemTabela(p))
        return true;
    Dataset& linha = p.dados;
    if (p.tipo == "Papel Timbrado (1 folha)") {
        // The plain text of the record's rich text, on one sheet: HTML, the RTF of texts kept
        // before, or plain lines, each keeping its paragraphs.
        QString texto;
        if (p.textoPagina)
            texto = TextoSimplesDeRich(*p.textoPagina);
        else if (!p.descricao.textoRico.isEmpty() && !linha.isEmpty())
            texto = TextoSimplesDeRich(CampoImpressao(linha, p.descricao.textoRico));
        ImprimirPapelTimbrado(texto.split('\n'));
        return true;
    }
    if (p.tipo == "Tabela de Preço modelo 1") {
        const QString codigo = CampoImpressao(linha, "tabelacodigo");
        const QString sql =
            "SELECT estoquepreco.recno, estoquepreco.empresa, estoquepreco.codigo, (estoque.descricao) "
            "estoquedescricao, coalesce(preco,0) preco,coalesce(menorpreco,0) menorpreco from estoquepreco "
            "inner "
            "join estoque on estoque.codigo=estoquepreco.codigo and estoque.empresa=estoquepreco.empresa "
            "where "
            "tabelacodigo=" +
            ColocarAspas(codigo) +
            " and estoquepreco.empresa=" + ColocarAspas(CampoImpressao(linha, "empresa"));
        if (!AbrirConsultaImpressao(sql, " não existem dados para serem impressos !!!", false))
            return true;
        Dataset& cabecalho = DbFrp()->Zq(2);
        cabecalho.close();
        cabecalho.setSql("select tabelacodigo, descricao from estoquepreco where descricao is not null and "
                         "tabelacodigo=" +
                         ColocarAspas(codigo));
        cabecalho.open();
        // The titles are the shop's name, the table's title and the filter's description; the
        // template reads the list's own heading from the second query. The screen stays
        // minimised under the preview and comes back maximised.
        QWidget* janela = p.tela ? p.tela->window() : nullptr;
        if (janela)
            janela->showMinimized();
        ImprimirModeloTabela("listagemestoquepreco.fr3", p, p.subtitulo);
        if (janela)
            janela->showMaximized();
        return true;
    }
    if (p.tipo == "Tabela de Preço modelo 2") {
        // Both description columns carry the list's own description, as the work table's rows
        // always did. The price goes to a text slot, which reads the shop's decimal comma.
        Dataset itens(&QvDbGlobal().Rede, "itens");
        itens.setSql("select tabelacodigo as custosecundario1, descricao as custosecundario2, codigo as "
                     "custosecundario3, descricao as custosecundario4, replace(cast(coalesce(preco,0) as "
                     "char),'.',',') as vardouble1 from estoquepreco where "
                     "tabelacodigo=" +
                     ColocarAspas(CampoImpressao(linha, "tabelacodigo")) + " and codigo<>'' order by codigo");
        itens.open();
        TGenerico01 lista(itens);
        lista.Imagem = EstadoVariaveis().EmpresaLogo;
        // The portrait listing's header: the table's title above the shop's name.
        lista.TituloPrincipal = TituloDaTabela(p.descricao);
        lista.TituloSecundario = EstadoVariaveis().EmpresaRazaoSocial;
        lista.TituloTerciario = p.subtitulo;
        // The descriptions and the product's code grow to their text: a long one wraps and its
        // row grows, where it was cut at the column's edge.
        lista.Colunas = {
            {.cabecalho = "Código da Tabela", .largura = 100, .campo = "custosecundario1"},
            {.cabecalho = "Descrição", .largura = 100, .campo = "custosecundario2", .ajustar = true},
            {.cabecalho = "código", .largura = 80, .campo = "custosecundario3", .ajustar = true},
            {.cabecalho = "Descrição do produto",
             .largura = 350,
             .campo = "custosecundario4",
             .ajustar = true},
            {.cabecalho = "Preço",
             .largura = 60,
             .alinhamento = Qt::AlignRight,
             .campo = "vardouble1",
             .marcador = "#,##0.00"}};
        report::Report r = lista.Montar();
        ImprimirRelatorioFortes(p.tela, r, "N", "", 1, "N");
        return true;
    }
    if (p.tipo == "Listagem Centro de Resultados(Analítica)") {
        // The accounts of every centre the grid shows.
        const QString sql =
            "select (ccustop.empresa) empresap, prisec.principal, (ccustop.codigo) codigop, (ccustop.tipox) "
            "tipoxp, "
            "(ccustop.ativo) ativop, (ccustos.empresa) empresa, ccustos.descricao, ccustos.tipox, "
            "ccustos.codigo, "
            "ccustos.dt_alt,ccustos.ativo, ccustos.cod_nat_cc, ccustos.ind_cta, ccustos.nivel, "
            "ccustos.cod_cta, "
            "ccustos.id_planoconta from prisec inner join ccustos on "
            "ccustos.id_planoconta=prisec.id_planoconta "
            "inner join ccustop on ccustop.id_centroresultado=prisec.id_centroresultado where "
            "prisec.id_centroresultado in (" +
            ValoresDasLinhas(linha, "id_centroresultado") + ") order by codigo";
        if (AbrirConsultaImpressao(sql, "Não foi encontrado registro para os dados informados!!!)", true))
            ImprimirModeloTabela("centroresultadoanalitica-17012017.fr3", p, p.tipo);
        return true;
    }
    if (p.tipo == "Listagem Plano de Contas(Analítica)") {
        const QString sql =
            "select empresa, descricao, tipox, codigo, ativo, dt_alt, cod_nat_cc, ind_cta, nivel, "
            "cod_cta, id_planoconta from ccustos where recno in (" +
            ValoresDasLinhas(linha, "recno") + ") order by codigo";
        if (AbrirConsultaImpressao(sql, "Não foi encontrado registro para os dados informados!!!)", true))
            ImprimirModeloTabela("planofinanceiroanalitica-17012017.fr3", p, p.tipo);
        return true;
    }
    return false;
}

void RegistrarModelosTabelas()
{
    RegistrarModeloFast("listagemestoquepreco.fr3", [](const VariaveisFast& v) {
        // The list's heading (its code and description, from the second query) leads the third
        // title line, ahead of the filter's description.
        VariaveisFast titulos = v;
        TDbFrp* db = DbFrp();
        if (db && db->Zq(2).active() && !db->Zq(2).isEmpty()) {
            Dataset& cabecalho = db->Zq(2);
            cabecalho.first();
            const QString lista = "Tabela " + CampoImpressao(cabecalho, "tabelacodigo") + " - " +
                                  CampoImpressao(cabecalho, "descricao");
            titulos.TituloTerciario = v.TituloTerciario.isEmpty() ? lista : lista + "   " + v.TituloTerciario;
        }
        return ListagemDaConsulta(titulos, {{"Código", "codigo", 90},
                                            {"Descrição", "estoquedescricao", 300},
                                            {"Preço", "preco", 70, "#,##0.00"},
                                            {"Menor preço", "menorpreco", 70, "#,##0.00"}});
    });
    RegistrarModeloFast("centroresultadoanalitica-17012017.fr3", [](const VariaveisFast& v) {
        std::vector<ColunaImpressaoTabela> c = {{"Centro", "principal", 120}};
        const auto& analiticas = ColunasAnaliticas();
        c.insert(c.end(), analiticas.begin(), analiticas.end());
        return ListagemDaConsulta(v, c);
    });
    RegistrarModeloFast("planofinanceiroanalitica-17012017.fr3",
                        [](const VariaveisFast& v) { return ListagemDaConsulta(v, ColunasAnaliticas()); });
}
