/*
 * Turns an entry method's name and its text arguments into the description of a table screen:
 * statement, caption, pick lists and the context that links new rows. The group is looked up by
 * name in one constant list, DescricaoBase gives its unfiltered description, and
 * MontarEditorTransporte then replaces the statement and completes the caption from the arguments.
 * Vehicles bypass that list: they have no parent row, so they need no arguments and get an empty
 * context. DescricoesTransporte hands out the same descriptions before any filter is applied.
 */
#include "tables/tabelas_transporte.h"

#include "core/text/conversoes.h"

// The groups of a transport document, as data: the entry method, its table, the parent key the
// statement filters on, the caption's start, whether a third text is taken and which context
// field it fills.

namespace {

// Says which context field the third argument fills and which extra condition joins the filter.
// Nenhum also means that two arguments are enough.
enum class TerceiroTransporte { Nenhum, CargaDescarga, Destino };

// One row per group. Table and column names go into the SQL unquoted, so they must remain
// constants written here and never come from a caller.
struct GrupoTransporte
{
    const char* editor;
    const char* tabela;
    const char* chavePai; // the column holding the parent's id
    const char* titulo;   // the caption before " - "
    // The default lets a row of the list leave this out when its group takes two arguments.
    TerceiroTransporte terceiro = TerceiroTransporte::Nenhum;
};

// clang-format off
const GrupoTransporte GruposTransporte[] = {
    {"Editarlocalcargadescarga", "localcargadescarga", "id_tabela", "Local ", TerceiroTransporte::CargaDescarga},
    {"EditarRelacaoReboque", "relacaoreboque", "id_tabela", "Relação de veículo de tração / reboque"},
    {"EditarCondutores", "condutores", "id_tabela", "Relação de condutores"},
    {"EditarValePedagio", "valepedagio", "id_tabela", "Relação de vale pedagio"},
    {"EditarunidadeTransporteCarga", "unidadetransportecarga", "id_referencia", "Unidade de transporte",
     TerceiroTransporte::Destino},
    {"EditarLacres", "lacres", "id_undtransporte", "Lacres", TerceiroTransporte::Destino},
    {"EditarReferenciada", "notareferencia", "id_tabela", "Chave de notas referênciadas"},
    {"EditarCpfCnpjAutorizado", "autorizadownload", "id_tabela", "CNPJ e CPF autorizados"},
    {"EditarUfPercurso", "ufpercurso", "id_tabela", "Local ufpercurso"},
};
// The kinds the document's files know (the emitters map these texts to their codes).
const QStringList TiposUnidadeTransporte{"Rodoviário tração", "Rodoviário Reboque", "Navio", "Balsa", "Aeronave", "Vagão"};
// Offered in place of the transport kinds when the third text of a unit is "C".
const QStringList TiposUnidadeCarga{"Container", "ULD", "Pallet"};
// clang-format on

const GrupoTransporte* GrupoDoEditor(QString editor)
{
    // The parameter is a copy, so the caller's text is untouched. The prefix goes only in this
    // exact letter case, while the name after it matches in any.
    editor.remove(QStringLiteral("TTabelasAdmin."));
    for (const GrupoTransporte& g : GruposTransporte)
        if (editor.compare(QString::fromUtf8(g.editor), Qt::CaseInsensitive) == 0)
            return &g;
    // A hit points into the constant list and stays valid for the whole run; null means that the
    // name is no group of this list.
    return nullptr;
}

DescricaoTabela DescricaoBase(const GrupoTransporte& g)
{
    const QString tabela = QString::fromUtf8(g.tabela);
    // The link columns are the module's to write: the user never types them.
    return DescricaoTabela{.editor = QString::fromUtf8(g.editor),
                           .tabela = tabela,
                           .sql = "select * from " + tabela + " order by recno desc",
                           .titulo = QString::fromUtf8(g.titulo).trimmed(),
                           .ligados = "EIA",
                           .modo = ModoEditor::Modal};
}

DescricaoTabela DescricaoVeiculos()
{
    DescricaoTabela d{.editor = "EditarVeiculoFiscal",
                      .tabela = "veiculofiscal",
                      .sql = "select * from veiculofiscal order by recno desc",
                      .titulo = "Relação de veículos",
                      .ligados = "EIA",
                      .modo = ModoEditor::SemEspera};
    // The state registration shows twice: its column answers to both letter cases.
    d.complementares = {
        {0, "cpfcnpj"}, {1, "InscricaoEstadual"}, {2, "capacidadekg"}, {3, "capacidadem3"}, {4, "tarakg"},
        {5, "renavam"}, {6, "inscricaoestadual"}, {7, "rntrc"},        {8, "ciot"}};
    d.tamanhoPagina = 40;
    // Each entry pairs a column with the options its cells drop down in the grid.
    d.escolhas = {{"tipoveiculo", {"Veículo Tração", "Reboque"}},
                  {"tiporodado", {"Truck", "Toco", "Cavalo mecânico", "VAN", "Utilitário", "Outros"}},
                  {"tipocarroceria",
                   {"Não aplicável", "Aberta", "Fechada/Baú", "Granerela", "Porta-Contêiner", "Sider"}},
                  {"tipoproprietario", {"TAC agregado", "TAC independente", "Outros"}}};
    return d;
}

} // namespace

std::vector<DescricaoTabela> DescricoesTransporte()
{
    std::vector<DescricaoTabela> d;
    for (const GrupoTransporte& g : GruposTransporte)
        d.push_back(DescricaoBase(g));
    d.push_back(DescricaoVeiculos());
    return d;
}

std::optional<EditorTransporte> MontarEditorTransporte(const QString& editor, const QStringList& argumentos)
{
    QString nome = editor;
    nome.remove(QStringLiteral("TTabelasAdmin."));
    // Tested before the group lookup, which does not know this name and would end in nullopt. Any
    // arguments given are ignored.
    if (nome.compare(QStringLiteral("EditarVeiculoFiscal"), Qt::CaseInsensitive) == 0)
        return EditorTransporte{DescricaoVeiculos(), {}};
    const GrupoTransporte* g = GrupoDoEditor(nome);
    const bool comTerceiro = g && g->terceiro != TerceiroTransporte::Nenhum;
    // EditarCondutores passes with two arguments, EditarLacres needs three; surplus ones are
    // ignored. The null test comes first because the count depends on the group.
    if (!g || argumentos.size() < (comTerceiro ? 3 : 2))
        return std::nullopt;
    EditorTransporte e{DescricaoBase(*g), {}};
    ContextoDocumento& c = e.documento;
    c.IdDocumento = argumentos.at(0);
    c.TipoDocumento = argumentos.at(1);
    // Read only when the group takes it: for the others the size check guarantees just two
    // entries, and at(2) could run past the end.
    const QString terceiro = comTerceiro ? argumentos.at(2) : QString();
    DescricaoTabela& d = e.descricao;
    // For EditarCondutores with "15" and "MDFe" this keeps the rows whose id_tabela is 15 and
    // whose tipo is MDFe. Both tests are needed, since the id is always paired with a document
    // kind. The arguments come from the caller, so each passes through ColocarAspas.
    QString condicao = " where " + QString::fromUtf8(g->chavePai) + "=" + ColocarAspas(c.IdDocumento) +
                       " and tipo=" + ColocarAspas(c.TipoDocumento);
    if (g->terceiro == TerceiroTransporte::CargaDescarga) {
        c.CargaDescarga = terceiro;
        condicao += " and cargadescarga=" + ColocarAspas(terceiro);
        // Replaces the base caption instead of extending it: "C" or "c" with "CTe" gives "Local
        // carregamento - CTe", and any other text gives "Local descarregamento - CTe". The filter
        // above uses the text exactly as received.
        d.titulo = "Local " + QString(terceiro.toUpper() == "C" ? "carregamento" : "descarregamento") +
                   " - " + c.TipoDocumento;
    } else if (g->terceiro == TerceiroTransporte::Destino) {
        c.DestinoUnidade = terceiro;
        // The same argument is stored under a different column name in the seals table.
        condicao +=
            QString(d.tabela == "lacres" ? " and destinolacre=" : " and destino=") + ColocarAspas(terceiro);
        // A seal's caption names its group, a unit's the document kind.
        d.titulo += " - " + (d.tabela == "lacres" ? terceiro : c.TipoDocumento);
        // Only units have a kind to pick, and seals share this branch. The comparison is exact:
        // "C" offers the cargo kinds, anything else the transport kinds.
        if (d.tabela == "unidadetransportecarga")
            d.escolhas = {{"tipotransporte", terceiro == "C" ? TiposUnidadeCarga : TiposUnidadeTransporte}};
    } else {
        d.titulo += " - " + c.TipoDocumento;
    }
    // Overwrites the unfiltered statement of DescricaoBase, keeping its order: highest recno
    // first.
    d.sql = "select * from " + d.tabela + condicao + " order by recno desc";
    return e;
}
