// The report-template layouts of the documents screen: the built-in document templates, the
// shop's own ones (`impressaotipo`), the products listing of the listed quotes, the contracts of
// the "Zuzuverida" edition and the consignment contract. The screen fills the numbered queries
// of the template data module; our layouts, registered under the templates' names, read them.

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "core/text/valor_extenso.h"
#include "documents/estoque_arq.h"
#include "documents/print/folha_movimento.h"
#include "documents/print/layouts_movimento.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/modelo_contrato.h"

#include <QWidget>

namespace {

QString CampoLinha(Dataset& ds, const char* nome) { return TextoCampo(ds, nome); }

// Null when there is no template data module, so callers test the result before using it.
Dataset* Zq(int n)
{
    TDbFrp* db = DbFrp();
    return db ? &db->Zq(n) : nullptr;
}
// Gives empty text without the module, which lets the layouts build their lines with no check of
// their own.
QString CampoZq(int n, const char* nome)
{
    Dataset* ds = Zq(n);
    return ds ? TextoCampo(*ds, nome) : QString();
}

// Runs the SQL in slot n, replacing what the slot held; the network connection serves unless
// another is given. Without the data module it does nothing.
void Abrir(int n, const QString& sql, Connection* conexao = nullptr)
{
    if (Dataset* ds = Zq(n))
        AbrirSql(*ds, conexao ? conexao : ConexaoRede(), sql);
}

// The company query of the templates: the company's row, or the installation's when the
// company has no logo.
void AbrirEmpresaModelo(int n, const QString& empresa)
{
    Abrir(n, "select logomarca,empresanomecompleto from empresa where descricao=" + ColocarAspas(empresa));
    // The second query takes over the same slot and brings `empresa` in place of
    // `empresanomecompleto`, so a reader of the slot may meet either column.
    if (CampoZq(n, "logomarca").isEmpty())
        Abrir(n, "select logomarca,empresa from configgeral");
}

// What sets one document template apart from the others that share ModeloDocumento. An empty
// titulo prints as "Documento"; agrupaTipoProduto adds a heading per product type, and totalCaixas
// a line with the sum of the quantities.
struct VariacaoModelo
{
    const char* arquivo;
    const char* titulo;
    bool agrupaTipoProduto = false;
    bool totalCaixas = false;
};
// The registered layouts keep references to these entries, so the table must live as long as the
// program.
const VariacaoModelo Variacoes[] = {
    {"notaprodserva4_4.fr3", "Produtos e Serviços", true},
    {"movimentoimpressoramatricial.fr3", ""},
    {"movimentonotasimplesa404062020.fr3", ""},
    {"movimentoa4caixa09062020.fr3", "", false, true},
    {"movimentoa4.fr3", "Orçamento"},
};

// The items a template lists: the rows of its items query, those removed from the document
// (kind "R", which a query of the items as the screen shows them still holds) left out.
class ItensSemRemovidos : public report::ReportSource
{
public:
    // Picks the row numbers to keep once, at construction; the accessors then translate through
    // linhas_. Items of kinds P, R, P give linhas_ = {0, 2}, so row 1 of this source reads row 2
    // of the query.
    explicit ItensSemRemovidos(const Dataset& itens) : itens_(itens)
    {
        // A query without a `tipo` column gives a negative index, and then no row is left out.
        const int tipo = itens_.columnIndex("tipo");
        for (int i = 0; i < itens_.rowCount(); ++i)
            if (tipo < 0 || itens_.text(i, tipo).trimmed() != "R")
                linhas_.push_back(i);
    }
    int rowCount() const override { return int(linhas_.size()); }
    int columnIndex(const QString& name) const override { return itens_.columnIndex(name); }
    QString text(int row, int column) const override { return itens_.text(linhas_.at(row), column); }
    bool isNull(int row, int column) const override { return itens_.isNull(linhas_.at(row), column); }
    QByteArray bytes(int row, int column) const override { return itens_.bytes(linhas_.at(row), column); }

private:
    report::DatasetSource itens_;
    std::vector<int> linhas_;
};

// The document templates' layout: header `Zq01`, items `Zq02`, party `Zq03`, receivables `Zq04`.
report::Report ModeloDocumento(const VariaveisFast& v, const VariacaoModelo& variacao)
{
    FolhaMovimento f;
    f.empresa = v.TituloPrincipal;
    f.dados = v.TituloSecundario;
    f.mensagem = v.TituloTerciario;
    f.titulo = *variacao.titulo ? QString::fromUtf8(variacao.titulo) : CampoZq(1, "tipo").isEmpty()
                                                                           ? QString("Documento")
                                                                           : QString();
    if (f.titulo.isEmpty())
        f.titulo = "Documento";
    f.cabecalho << "Número: " + CampoZq(1, "numero") << "Data: " + CampoZq(1, "data")
                << Settings().text("titulovendedor") + ": " + CampoZq(1, "vendedor");
    // The party query may have found no row, and then the name stored in the document itself is
    // shown. The CPF wins over the `cgc` when both are filled.
    f.parte << "Nome: " + PrimeiroNaoVazio(CampoZq(3, "fantasia"), CampoZq(1, "cliente")) + "   Contato: " +
                   CampoZq(3, "apelido")
            << "CPF/CNPJ: " + PrimeiroNaoVazio(CampoZq(3, "cpf"), CampoZq(3, "cgc")) + "   Endereço: " +
                   CampoZq(3, "endereco") + ", " + CampoZq(3, "numero") + " - " + CampoZq(3, "bairro") + " - " +
                   CampoZq(3, "cidade");
    // An inactive query becomes an empty table rather than a null pointer, because the sum and the
    // grouping below dereference f.itens.
    if (Dataset* itens = Zq(2); itens && itens->active())
        f.itens = std::make_shared<ItensSemRemovidos>(*itens);
    else
        f.itens = std::make_shared<report::TableSource>(QStringList{});
    // The weights add up to 8.7, so the description takes 4 / 8.7, about 46% of the line.
    f.colunas = {{"Código", "codigo", 1.2},
                 {"Descrição", "descricao", 4},
                 {"Un", "unidade", 0.5},
                 {"Qtde", "qtde", 0.8, Qt::AlignRight, "#,##0.###"},
                 {"Preço " + SimboloMoeda, "precovenda", 1, Qt::AlignRight, "#,##0.00"},
                 {"Total " + SimboloMoeda, "total", 1.2, Qt::AlignRight, "#,##0.00"}};
    double caixas = 0;
    if (const int qtde = f.itens->columnIndex("qtde"); qtde >= 0)
        for (int i = 0; i < f.itens->rowCount(); ++i)
            caixas += f.itens->text(i, qtde).toDouble(); // as stored, with the decimal point
    if (variacao.totalCaixas)
        f.totais << qMakePair(QString("Total de Caixas:"), TextoGeral(caixas));
    // The field's text has the decimal comma.
    f.totais << qMakePair("Total " + SimboloMoeda + ":", TextoFixo(TextoParaValor(CampoZq(1, "total")), 2, 10));
    // One memo line per receivable. This walks the shared query's own cursor, which is put back on
    // the first row afterwards.
    if (Dataset* rp = Zq(4); rp && rp->active()) {
        for (rp->first(); !rp->eof(); rp->next())
            f.memo << "Parcela: " + CampoLinha(*rp, "documento") + "  Venc: " + CampoLinha(*rp, "datavencimento") + "  " +
                          SimboloMoeda + ": " + TextoFixo(rp->fieldByName("valorprevisto").asFloat(), 2, 10) + "  " +
                          CampoLinha(*rp, "formapagamento");
        rp->first();
    }
    // Split at the line breaks because the sheet gives each memo entry a row of one line's height.
    if (!CampoZq(1, "observacao").trimmed().isEmpty())
        f.memo << CampoZq(1, "observacao").split('\n');
    f.rodape << "Aceite do Cliente: ______________________________";
    report::Report r = RelatorioFolhaMovimento(f);
    // The group is added to the finished sheet, and needs the type among the item columns. Rows of
    // one type must come together: the items query of the grouped template sorts by tipoproduto
    // first for that reason.
    if (variacao.agrupaTipoProduto && f.itens->columnIndex("tipoproduto") >= 0) {
        r.groups.push_back({.column = "tipoproduto"});
        report::Band& grupo = r.addBand(report::BandKind::GroupHeader, 16, "TipoProduto");
        grupo.add({.rect = {0, 0, r.page.contentPixels().width(), 16}, .column = "tipoproduto",
                   .font = QFont("DejaVu Sans", 8, QFont::Bold)});
    }
    return r;
}

// The products of the listed documents by date and customer (`Zq01`, a work table).
report::Report ModeloListagemProdutos(const VariaveisFast& v)
{
    // The secondary title is the sheet's title here, whereas ModeloDocumento prints it as a
    // company line. There are no party rows or totals; the rows come in the order of the query in
    // slot 1.
    FolhaMovimento f;
    f.empresa = v.TituloPrincipal;
    f.titulo = v.TituloSecundario;
    if (Dataset* itens = Zq(1); itens && itens->active())
        f.itens = std::make_shared<report::DatasetSource>(*itens);
    else
        f.itens = std::make_shared<report::TableSource>(QStringList{});
    f.colunas = {{"Data", "data", 1},         {"Número", "numero", 1.3},   {"Cliente", "cliente", 2.5},
                 {"Código", "codigo", 1.2},   {"Descrição", "descricao", 3.5},
                 {"Qtde", "qtde", 0.8, Qt::AlignRight, "#,##0.###"}};
    return RelatorioFolhaMovimento(f);
}

// The contracts of the "Zuzuverida" edition: the customer (`Zq03`), the contract (`Zq06`) and
// the amounts in words (`Zq07`).
report::Report ModeloContratoKav(const VariaveisFast&, const QString& titulo)
{
    // The company comes from the settings because ContratosKav hands the preview empty titles; the
    // sheet's title was fixed when the template was registered.
    FolhaMovimento f;
    f.empresa = Settings().text("Empresa");
    f.titulo = titulo;
    // Slot 4 holds the workstation's settings row here, not the receivables as in ModeloDocumento:
    // `impressorabarra` carries the document type that ContratosKav has just written there.
    f.cabecalho << "Documento: " + CampoZq(1, "numero") << "Tipo: " + CampoZq(4, "impressorabarra");
    f.parte << "Contratante: " + PrimeiroNaoVazio(CampoZq(3, "nome"), CampoZq(3, "fantasia"))
            << "CPF/CNPJ: " + PrimeiroNaoVazio(CampoZq(3, "cpf"), CampoZq(3, "cgc"))
            << "Endereço: " + CampoZq(3, "endereco") + ", " + CampoZq(3, "numero") + " - " + CampoZq(3, "cidade");
    if (Dataset* itens = Zq(2); itens && itens->active())
        f.itens = std::make_shared<ItensSemRemovidos>(*itens);
    else
        f.itens = std::make_shared<report::TableSource>(QStringList{});
    f.colunas = {{"Descrição", "descricao", 5}, {"Total " + SimboloMoeda, "total", 1.2, Qt::AlignRight, "#,##0.00"}};
    // Both values are already words, put together by the query in slot 7.
    f.memo << "Valor do contrato: " + CampoZq(7, "valor") << "Valor da implantação: " + CampoZq(7, "valorimplantacao");
    f.rodape << "Contratante: ______________________________" << "Contratada: ______________________________";
    return RelatorioFolhaMovimento(f);
}

// Layout title and template file. The registration takes the printed title from here and
// ContratosKav looks the file up by the same title, so a renamed title must also match the layout
// name its caller passes.
const QList<QPair<QString, QString>>& ModelosKav()
{
    static const QList<QPair<QString, QString>> modelos = {
        {"KAV contrato", "kavcontrato01032016.fr3"},
        {"KAV instalação", "qvkavinstalacao.fr3"},
        {"KAV desenvolvimento", "qvkavdesenvolvimento.fr3"},
        {"KAV responsabilidade fiscal", "qvkavresponsabilidade.fr3"},
    };
    return modelos;
}

// The document's party for the templates: a supplier (its contact as `apelido`) for the supplier
// types, else the customer, else (where the layout allows) the prospect.
void AbrirParteModelo(int n, ImpressaoMovimento& ctx, bool prospecto, bool contatoComoApelido)
{
    const QString k = ColocarAspas(TextoCampo(ctx.arq->Venda, "cliente"));
    if (TipoFornecedorModelo(ctx.tipoNome)) {
        // The alias lets a layout read `apelido` without knowing whether the party is a customer
        // or a supplier.
        Abrir(n, contatoComoApelido ? "select *,contato as apelido from fornec where fantasia=" + k
                                    : "select * from fornec where fantasia=" + k);
        return;
    }
    Abrir(n, "select * from cliente where fantasia=" + k);
    // The prospect query replaces the empty customer result in the same slot, so the layouts need
    // not know which table answered.
    if (prospecto && Zq(n) && Zq(n)->isEmpty())
        Abrir(n, "select * from clipot where fantasia=" + k);
}

// Builds the SQL of the document's receivables. The number is matched as a prefix: 1050 becomes
// '1050%', which takes in any `documento` of this customer beginning with 1050. With porEmpresa
// the rows are also limited to the company and sorted by due date; without it their order is left
// to the database.
QString ReceberModelo(TEstoqueArq& arq, bool porEmpresa)
{
    // The wildcard is joined before quoting so that it ends up inside the quotes.
    const QString n = ColocarAspas(TextoCampo(arq.Venda, "Numero") + "%");
    const QString k = ColocarAspas(TextoCampo(arq.Venda, "cliente"));
    if (porEmpresa)
        return "select * from recpag where Empresa=" + ColocarAspas(TextoCampo(arq.Venda, "empresa")) +
               " and documento like " + n + " and cliente=" + k + " order by datavencimento";
    return "select * from recpag where documento like " + n + " and cliente=" + k;
}

// The documents screen steps aside while a template is prepared and previewed, and comes back
// maximised afterwards, also when a query or the template fails.
class TelaAfastada
{
public:
    // A null screen is accepted, and then nothing is minimised or restored.
    explicit TelaAfastada(QWidget* tela) : tela_(tela)
    {
        if (tela_)
            tela_->showMinimized();
    }
    ~TelaAfastada()
    {
        if (tela_)
            tela_->showMaximized();
    }
    // A copy would bring the screen back a second time when it was destroyed.
    TelaAfastada(const TelaAfastada&) = delete;
    TelaAfastada& operator=(const TelaAfastada&) = delete;

private:
    QWidget* tela_;
};

// Previews the template with the company's name and address lines as titles. A null terceiro, the
// default, means the second address line; an empty but non-null text is passed on as a blank
// title.
void MostrarModelo(const QString& modelo, ImpressaoMovimento& ctx, const QString& terceiro = {})
{
    SettingsStore& s = Settings();
    ImprimirFast(modelo, s.text("Empresa"), s.text("EnderecoEmpresa1"),
                 terceiro.isNull() ? s.text("EnderecoEmpresa2") : terceiro, ctx.lista, {});
}

} // namespace

// Whole names are compared, with case and accents. The list is split without trimming, so a new
// entry must follow its comma with no space.
bool TipoFornecedorModelo(const QString& tipoNome)
{
    return QString("Compra,Pedido para Fornecedor,Frete / Remessa,Entrada Interna,Transferência Entrada,"
                   "Devolução para Fornecedor")
        .split(',')
        .contains(tipoNome);
}

void RegistrarModelosMovimento()
{
    // The initialiser of a local static runs once, on the first call; later calls find it done and
    // register nothing again.
    static const bool registrado = [] {
        // The reference captured is to an entry of the static table, not to the loop's variable,
        // so it stays good after the loop.
        for (const auto& variacao : Variacoes)
            RegistrarModeloFast(variacao.arquivo,
                                [&variacao](const VariaveisFast& v) { return ModeloDocumento(v, variacao); });
        RegistrarModeloFast("listagemprodmov-01062017.fr3", &ModeloListagemProdutos);
        // The title is captured by copy, since the layout runs long after this loop has ended.
        for (const auto& [titulo, arquivo] : ModelosKav())
            RegistrarModeloFast(arquivo, [titulo](const VariaveisFast& v) { return ModeloContratoKav(v, titulo); });
        // Registered apart from ModelosKav because it has no layout title of its own: it is the
        // file ContratosKav falls back to.
        RegistrarModeloFast("nivarokav.fr3", [](const VariaveisFast& v) { return ModeloContratoKav(v, "Contrato"); });
        RegistrarModelosContrato();
        return true;
    }();
    Q_UNUSED(registrado);
}

// Fills the slots the template's layout reads, then previews it. The queries must be open before
// MostrarModelo, as the layout takes its texts and rows from them, and the slots past the
// receivables depend on the template.
void ImprimirModeloMovimento(ImpressaoMovimento& ctx, const QString& modelo)
{
    RegistrarModelosMovimento();
    TEstoqueArq& arq = *ctx.arq;
    const QString h = arq.TabelaMovimento, i = arq.TabelaDetalhe;
    const QString e = ColocarAspas(TextoCampo(arq.Venda, "empresa")), n = ColocarAspas(TextoCampo(arq.Venda, "Numero"));
    const QString v = ColocarAspas(TextoCampo(arq.Venda, "vendedor"));
    // Declared before the queries so that its destructor restores the screen on any way out of the
    // function.
    const TelaAfastada afastada(ctx.tela);
    PrepararFast("1");
    Abrir(1, "select * from " + h + " where Empresa=" + e + " and numero=" + n);
    if (modelo == "notaprodserva4_4.fr3") {
        // The inner join lists just the items that have a product row in the same company, and
        // puts the product's columns beside the item's.
        Abrir(2, "select * from " + i + " inner join estoque on estoque.codigo=" + i + ".codigo and estoque.empresa=" +
                     i + ".empresa  where " + i + ".Empresa=" + e + " and numero=" + n +
                     " and tipo<>'R' order by tipoproduto, estoque.descricao");
        AbrirParteModelo(3, ctx, false, true);
    } else if (modelo == "movimentoa4.fr3") {
        Abrir(2, "select * from " + i + " where Empresa=" + e + " and numero=" + n + " and tipo<>'R' order by " +
                     PrimeiroNaoVazio(ctx.ordemDetalhe.trimmed(), "codigo"));
        AbrirParteModelo(3, ctx, false, false);
    } else {
        // The other templates reuse the SQL of the items on screen, which can still hold the
        // removed ones; ItensSemRemovidos drops those later, where the two queries above do it in
        // SQL.
        Abrir(2, arq.Detalhe().sql());
        AbrirParteModelo(3, ctx, true, true);
    }
    // These two templates have the company in slot 5, the seller in 6 and the logo in 7, and
    // receivables limited to the company. The others have the logo in slot 5 and nothing beyond.
    const bool completo = modelo == "notaprodserva4_4.fr3" || modelo == "movimentoa4.fr3";
    Abrir(4, ReceberModelo(arq, completo));
    if (completo) {
        Abrir(5, "select * from empresa where descricao=" + e);
        Abrir(6, "select * from vendedor where nome=" + v);
        AbrirEmpresaModelo(7, TextoCampo(arq.Venda, "empresa"));
    } else {
        AbrirEmpresaModelo(5, TextoCampo(arq.Venda, "empresa"));
    }
    MostrarModelo(modelo, ctx);
    PrepararFast("0");
}

void ImprimirModeloPersonalizado(ImpressaoMovimento& ctx, const QString& modelo)
{
    TEstoqueArq& arq = *ctx.arq;
    const QString h = arq.TabelaMovimento, i = arq.TabelaDetalhe;
    const QString e = ColocarAspas(TextoCampo(arq.Venda, "empresa")), n = ColocarAspas(TextoCampo(arq.Venda, "Numero"));
    // The order column is prefixed with the items table because the join with `estoque` also
    // brings columns such as codigo, and a bare name would be ambiguous. An order of "descricao"
    // on a table osdet becomes osdet.descricao.
    const QString ordem = ctx.ordemDetalhe.trimmed().isEmpty() ? i + ".codigo" : i + "." + ctx.ordemDetalhe.trimmed();
    const TelaAfastada afastada(ctx.tela);
    PrepararFast("1");
    // The left join keeps the document's row even when its seller is not registered; an inner join
    // would leave the heading empty.
    Abrir(1, "select * from " + h + " left join vendedor on vendedor.nome=" + h + ".vendedor where " + h +
                 ".Empresa=" + e + " and numero=" + n);
    Abrir(2, "select * from " + i + " inner join estoque on estoque.codigo=" + i + ".codigo  and estoque.empresa=" +
                 i + ".empresa where " + i + ".Empresa=" + e + " and numero=" + n + " and tipo<>'R' order by " +
                 ordem);
    AbrirParteModelo(3, ctx, true, true);
    Abrir(4, ReceberModelo(arq, true));
    Abrir(5, "select * from empresa where descricao=" + e);
    Abrir(6, "select * from vendedor where nome=" + ColocarAspas(TextoCampo(arq.Venda, "vendedor")));
    AbrirEmpresaModelo(7, TextoCampo(arq.Venda, "empresa"));
    Abrir(8, "select codigo,descricao,recno,id_est,peso,Localizacao from estoque limit 0,1");
    // The shop's own template files are its designs: the program prints the templates it has a
    // layout for, and tells the user when it has none.
    MostrarModelo(modelo, ctx);
    PrepararFast("0");
}

// Copies the items of the listed documents into a work table, since the heading fields and the
// items come from separate queries, and prints the table by date.
void ListagemProdutosMovimento(ImpressaoMovimento& ctx)
{
    RegistrarModelosMovimento();
    TEstoqueArq& arq = *ctx.arq;
    const QString nome = NomeTabelaTemporaria();
    Connection* tmp = &QvDbGlobal().Tmp;
    // A table left under the same name would make the creation fail.
    ExecutaSqlTmp("DROP TABLE IF EXISTS " + nome);
    ExecutaSqlTmp("CREATE TABLE " + nome +
                  "(empresa varchar(15),numero varchar(20),data date,cliente varchar(60),codigo varchar(20),"
                  "descricao varchar(80),observacao blob,qtde double (16,4),INDEX NewIndex (numero,empresa))");
    Dataset documentos(ConexaoRede());
    // The list's SQL is run again in a dataset of its own, so walking it does not move the current
    // document on the screen.
    AbrirSql(documentos, ConexaoRede(), arq.Venda.sql());
    Dataset itens(ConexaoRede());
    for (documentos.first(); !documentos.eof(); documentos.next()) {
        // One query per document; the same dataset is reopened each time round.
        AbrirSql(itens, ConexaoRede(),
                 "select codigo,descricao,qtde from osdet where empresa=" + ColocarAspas(CampoLinha(documentos, "empresa")) +
                     " and numero=" + ColocarAspas(CampoLinha(documentos, "numero")));
        for (itens.first(); !itens.eof(); itens.next())
            ExecutaSqlTmp("insert into " + nome + "(empresa,numero,cliente,data,codigo,descricao,observacao,qtde) VALUES (" +
                          ListaAspas({CampoLinha(documentos, "empresa"), CampoLinha(documentos, "numero"),
                                      CampoLinha(documentos, "cliente")}) +
                          "," + DataHoraSql(CampoLinha(documentos, "data")) + "," +
                          ListaAspas({CampoLinha(itens, "codigo"), CampoLinha(itens, "descricao"), CampoLinha(documentos, "observacao")}) +
                          "," + ValorSql(itens.fieldByName("qtde").asFloat()) + ")");
    }
    PrepararFast("1");
    // The work table lives on the temporary connection, so it is passed here; the default one
    // would look for it on the network database.
    Abrir(1, "select * from " + nome + " order by data", tmp);
    // The heading's company is that of the first row by date, even when the list spans several
    // companies.
    const QString empresa = CampoZq(1, "empresa");
    Abrir(2, "select empresanomecompleto,logomarca,vendadados,vendamensagem from empresa where descricao=" +
                 ColocarAspas(empresa));
    // The installation's columns are renamed to those of the company query, so slot 2 offers the
    // same names either way.
    if (CampoZq(2, "logomarca").isEmpty())
        Abrir(2, "select logomarca,(empresa)empresanomecompleto,(enderecoempresa2)vendadados,"
                 "(enderecoempresa1)vendamensagem,empresa from configgeral");
    // Reached with the slots open, so both branches end in the closing PrepararFast.
    if (!Zq(1) || Zq(1)->isEmpty()) {
        OpcoesMensagem opcoes;
        opcoes.tempo = 2;
        MostrarMensagem(NomeUsuario + " não existem dados para serem impressos !!!", "Atenção", "OK", opcoes);
    } else {
        ImprimirFast("listagemprodmov-01062017.fr3", Settings().text("Empresa"),
                     "Listagem de Produtos por Data e Cliente", {}, nullptr, {});
    }
    PrepararFast("0");
}

void ContratosKav(ImpressaoMovimento& ctx, const QString& layout)
{
    RegistrarModelosMovimento();
    TEstoqueArq& arq = *ctx.arq;
    const QString k = ColocarAspas(TextoCampo(arq.Venda, "cliente"));
    // The settings table is one per machine: a machine code of 05 gives configgrl05.
    const QString tabelaConfig = "configgrl" + CodigoMaquina;
    const TelaAfastada afastada(ctx.tela);
    PrepararFast("1");
    // The template reads the document type from this workstation's settings.
    ExecutaSql("update " + tabelaConfig + " set impressorabarra=" + ColocarAspas(ctx.tipoNome), &QvDbGlobal().Local);
    // Slots 1 to 3 hold the document, its items and the customer.
    Abrir(1, "select * from " + arq.TabelaMovimento + " where numero=" + ColocarAspas(TextoCampo(arq.Venda, "Numero")) +
                 " and empresa=" + ColocarAspas(TextoCampo(arq.Venda, "empresa")));
    Abrir(2, arq.Detalhe().sql());
    Abrir(3, "select * from cliente where fantasia=" + k);
    // Must come after the update above, or the contract would show the type of an earlier
    // document.
    Abrir(4, "select impressorabarra from " + tabelaConfig, &QvDbGlobal().Local);
    Abrir(5, arq.RecPag.sql());
    Abrir(6, "select *from clicont where cliente=" + k);
    // The contract's value comes from the customer's `clicont` row as text, so it is converted and
    // rounded before being put in words.
    const double valor =
        Arredondar4(TextoParaValor(BuscarCampo("clicont", ConexaoRede(), "cliente", TextoCampo(arq.Venda, "cliente"), "VALOR")));
    // A select without a table: it yields a single row whose two columns are the amounts in words,
    // so the layout reads them like any other query.
    Abrir(7, "select " + ColocarAspas(ValorPorExtenso(valor)) + " as valor, " +
                 ColocarAspas(ValorPorExtenso(arq.Venda.fieldByName("total").asFloat())) + " as valorimplantacao");
    // Stays in use when the layout asked for is not one of the titles in ModelosKav.
    QString modelo = "nivarokav.fr3";
    for (const auto& [titulo, arquivo] : ModelosKav())
        if (titulo == layout)
            modelo = arquivo;
    ImprimirFast(modelo, {}, {}, {}, ctx.lista, {});
    PrepararFast("0");
}

void ImprimirContrato3(ImpressaoMovimento& ctx)
{
    RegistrarModelosMovimento();
    TEstoqueArq& arq = *ctx.arq;
    const QString cliente = TextoCampo(arq.Venda, "cliente");
    const QString cgc = BuscarCampo("cliente", ConexaoRede(), "fantasia", cliente, "cgc");
    // The customer's document label: any digit in `cgc` makes it "CGC". A field holding just the
    // mask's dots and dashes counts as empty and gives "CPF".
    const QString rotulo = TirarEspacos(SomenteNumeros(cgc, 30)).isEmpty() ? "CPF" : "CGC";
    const TelaAfastada afastada(ctx.tela);
    PrepararFast("1");
    Abrir(1, "select modelocontrato3, logocontrato3, contrato1tipocabecalho from configpramvex limit 0,1");
    Abrir(2, "select * from cliente where fantasia=" + ColocarAspas(cliente));
    AbrirEmpresaModelo(3, TextoCampo(arq.Venda, "empresa"));
    // The second title is the city and today's date in words. The date goes in as days counted
    // from 30 December 1899, the zero of Delphi's TDateTime: 1 January 2000 is 36526. The third
    // title carries the label worked out above.
    ImprimirFast("contrato3-17012017.fr3", Settings().text("Empresa"),
                 Settings().text("CidadeEmpresa") + ", " + DataPorExtenso(double(QDate(1899, 12, 30).daysTo(DataHoje()))),
                 rotulo, ctx.tela, {});
    PrepararFast("0");
}
