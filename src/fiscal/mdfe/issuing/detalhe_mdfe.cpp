/*
 * Describes the detail grids of a manifest as data and runs their queries from that description.
 * GradesMDFe gives each grid its table, key column, filter, order, editor and texts; listing,
 * deleting and the editor's keys all start from that row. LigacoesGradeMDFe says which grid hangs
 * from which, so that the selected row of a parent supplies the key its child is listed by. The
 * remaining functions count the referenced documents, fetch the vehicle, and turn a modality or
 * state text into an answer for the screen. Nothing is cached apart from the constant tables.
 */
#include "fiscal/mdfe/issuing/detalhe_mdfe.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

namespace {

// Each pair is a field name of the row and its caption. The list is copied into the grid table at
// the first call of GradesMDFe, so that call must not come from another file's static initialiser,
// which might run before this one.
const std::vector<ColunaGradeMDFe> ColunasVeiculoMDFe{
    {"placa", "Placa"},
    {"ufveiculo", "UF Veic"},
    {"tipocarroceria", "Tipo Carroceria"},
    {"tiporodado", "Tipo Rodado"},
    {"capacidadekg", "Capacidade Kg"},
    {"capacidadem3", "Capacidade m3"},
    {"tarakg", "tara Kg"},
    {"renavam", "Renavam"},
    {"tipoproprietario", "Tipo Proprietario"},
    {"proprietario", "Proprietário"},
    {"rntrc", "RNTRC"},
    {"ciot", "CIOT"},
    {"cpfcnpj", "Cpf/Cnpj"},
};

const char* const PerguntaRegistroMDFe = "Deseja excluir o registro selecionado?";
const char* const PerguntaLacreMDFe = "Deseja excluir o lacre selecionado?";

} // namespace

// Several grids share a table and differ only by their filter: lacres serves three,
// localcargadescarga and unidadetransportecarga two each. A wrong filter would therefore show
// another grid's rows. Filters are written without "and" and orders with a leading space, because
// LinhasGradeMDFe joins them in that form. Unused texts must be "" and not null, since their first
// character is tested. The table is built once, at the first call, and references into it stay
// valid until the program ends.
const std::vector<DescricaoGradeMDFe>& GradesMDFe()
{
    using G = GradeMDFe;
    // clang-format off
    static const std::vector<DescricaoGradeMDFe> grades{
        {G::Carregamento, "DbgCarregamento", "Local de carregamento", "localcargadescarga", "id_tabela", "cargadescarga='C'", " order by recno",
         "TTabelasAdmin.Editarlocalcargadescarga", "C", PerguntaRegistroMDFe, "", {{"cidade", "Cidade"}, {"uf", "UF"}}},
        {G::UfPercurso, "DbgUfPercurso", "UF percurso", "ufpercurso", "id_tabela", "", " order by recno",
         "TTabelasAdmin.EditarUfPercurso", "", PerguntaRegistroMDFe, "", {{"uf", "uf"}}},
        {G::Condutores, "DbgCondutores", "Condutores", "condutores", "id_tabela", "", " order by recno",
         "TTabelasAdmin.EditarCondutores", "", PerguntaRegistroMDFe, "", {{"nome", "nome"}, {"cpf", "cpf"}}},
        // Trailers are listed with their vehicle; the delete removes the link, not the vehicle.
        {G::Reboque, "DbgReboque", "Reboque", "relacaoreboque", "id_tabela", "", " order by r.recno",
         "TTabelasAdmin.EditarRelacaoReboque", "", "Deseja excluir o reboque selecionado?", "", ColunasVeiculoMDFe, "recnoreboque"},
        {G::ValePedagio, "DbgValePedagio", "Vale pedágio", "valepedagio", "id_tabela", "", " order by recno desc",
         "TTabelasAdmin.EditarValePedagio", "", PerguntaRegistroMDFe, "",
         {{"cnpjfornecvale", "Cnpj fornecedor"}, {"numcomprovantecompra", "Comprovante"}, {"cnpjresponsavelpagto", "Cnpj responsável"}, {"valorvale", "Valor"}}},
        {G::Descarregamento, "DbgDescarregamento", "Municípios de descarregamento", "localcargadescarga", "id_tabela", "cargadescarga='D'", " order by recno",
         "TTabelasAdmin.Editarlocalcargadescarga", "D", "Deseja excluir o município selecionado?", "", {{"uf", "UF"}, {"cidade", "Cidade descarregamento"}}},
        {G::Referenciada, "DbgReferenciada", "Chave CTe / NFe", "notareferencia", "id_tabela", "", " order by recno",
         "TTabelasAdmin.EditarReferenciada", "", "Deseja excluir a referência selecionada?",
         ", é necessário incluir um município para que seja referênciada uma nota!", {{"chave", "Chave"}, {"segundachave", "Segunda Chave (FS-DA)"}}},
        {G::UnidadeTransporte, "DbgUnidadeTransporte", "Unidade de Transporte", "unidadetransportecarga", "id_referencia", "destino='T'", " order by recno",
         "TTabelasAdmin.EditarunidadeTransporteCarga", "T", "Deseja excluir aunidade de transporte selecionada?", "",
         {{"tipotransporte", "Tipo transporte"}, {"identificacao", "Identificação"}, {"qtderateada", "Qtde rateada"}}},
        {G::LacresTransporte, "DbgLacresTransporte", "Lacres", "lacres", "id_undtransporte", "destinolacre='Transporte'", " order by recno",
         "TTabelasAdmin.EditarLacres", "Transporte", PerguntaLacreMDFe, "", {{"numerolacre", "Número lacre"}}},
        {G::UnidadeCarga, "DbgUnidadeCarga", "Unidade de carga", "unidadetransportecarga", "id_referencia", "destino='C'", " order by recno",
         "TTabelasAdmin.EditarunidadeTransporteCarga", "C", "Deseja excluir a unidade de carga selecionada?",
         ", é necessário incluir uma unidade de transporte antes de incluir a unidade de carga!",
         {{"tipotransporte", "Tipo Transporte"}, {"identificacao", "Identificação"}, {"qtderateada", "Qtde rateada"}}},
        {G::LacresCarga, "DbgLacresCarga", "Lacres", "lacres", "id_undtransporte", "destinolacre='Carga'", " order by recno",
         "TTabelasAdmin.EditarLacres", "Carga", PerguntaLacreMDFe, ", é necessário incluir uma unidade de carga antes de continuar!",
         {{"numerolacre", "Número lacre"}}},
        {G::LacresCabecalho, "DbgLacresCabecalho", "Lacres", "lacres", "id_undtransporte", "destinolacre='Cabeçalho'", " order by recno",
         "TTabelasAdmin.EditarLacres", "Cabeçalho", "Excluir o lacre selecionado?", "", {{"numerolacre", "Número do lacre"}}},
        {G::Autorizados, "DbgAutorizados", "Autorizados Download", "autorizadownload", "id_tabela", "", " order by recno desc",
         "TTabelasAdmin.EditarCpfCnpjAutorizado", "", "Excluir o lacre selecionado?", "", {{"cpf_cnpj", "cpf_cnpj"}}},
    };
    // clang-format on
    return grades;
}

// Builds the keys in the order parent, document type, kind of row. For parent 15 the loading
// places give 15, MDFe, C, while the drivers, which have no kind, give just 15, MDFe.
QStringList ChavesEditorMDFe(const DescricaoGradeMDFe& d, const QString& chave)
{
    QStringList chaves{chave, QStringLiteral("MDFe")};
    if (*d.ultimaChave)
        chaves << QString::fromUtf8(d.ultimaChave);
    return chaves;
}

// A value without a row falls back to the first one, the loading places, so a new grid must get
// its row in GradesMDFe before it is used.
const DescricaoGradeMDFe& DescricaoGrade(GradeMDFe g)
{
    for (const auto& d : GradesMDFe())
        if (d.grade == g)
            return d;
    return GradesMDFe().front();
}

std::vector<LinhaMDFe> LinhasGradeMDFe(Connection& rede, GradeMDFe g, const QString& chave)
{
    const DescricaoGradeMDFe& d = DescricaoGrade(g);
    // A blank key means that the parent has no selected row or is not saved yet; the grid is then
    // empty and no query runs.
    if (chave.trimmed().isEmpty())
        return {};
    QString sql;
    // The trailers need a join to show the vehicle's data. The link's own number travels as
    // recnoreboque, apart from the vehicle's columns, because it is the one a delete needs. The
    // alias r is also used by this grid's order text.
    if (g == GradeMDFe::Reboque)
        sql = QStringLiteral("select v.*, r.recno as recnoreboque from relacaoreboque r join veiculofiscal v "
                             "on v.id_veiculo=r.id_veiculo where r.tipo='MDFe' and r.id_tabela=") +
              ColocarAspas(chave);
    else {
        // For the seals of cargo unit 7 this gives: select * from lacres where tipo='MDFe' and
        // id_undtransporte='7' and destinolacre='Carga' order by recno. The quoted key is added
        // after arg has run, so a percent sign in it is not taken for a placeholder.
        sql = QStringLiteral("select * from %1 where tipo='MDFe' and %2=")
                  .arg(QLatin1String(d.tabela), QLatin1String(d.chave)) +
              ColocarAspas(chave);
        // Decoded as UTF-8 because a filter may hold accented text, such as 'Cabeçalho'; the table
        // and column names are plain ASCII.
        if (*d.filtro)
            sql += QStringLiteral(" and ") + QString::fromUtf8(d.filtro);
    }
    return LinhasSql(rede, sql + QLatin1String(d.ordem));
}

// Removes one row of the grid's own table by its recno. For the trailers that is the value listed
// as recnoreboque, not a number of the vehicle. A blank number does nothing.
void ExcluirLinhaGradeMDFe(Connection& rede, GradeMDFe g, const QString& recno)
{
    if (recno.trimmed().isEmpty())
        return;
    rede.execute(QStringLiteral("delete from %1 where recno=").arg(QLatin1String(DescricaoGrade(g).tabela)) +
                 ColocarAspas(recno));
}

// Counts the documents referenced under the manifest's unloading places. The references hang from
// the places and not from the manifest, hence the inner select that collects the recno of each
// place marked 'D'.
DocumentosMDFe ContarDocumentosMDFe(Connection& rede, const QString& idMdfe)
{
    DocumentosMDFe d;
    const auto linhas = LinhasSql(
        rede,
        QStringLiteral("select substring(n.chave,21,2) as modelo, count(*) as total from notareferencia n "
                       "where n.tipo='MDFe' and n.id_tabela in (select l.recno from localcargadescarga l "
                       "where l.tipo='MDFe' and l.cargadescarga='D' and l.id_tabela=") +
            ColocarAspas(idMdfe) + QStringLiteral(") group by substring(n.chave,21,2)"));
    // The model is the 21st and 22nd digits of the access key, after the state (2), year and month
    // (4) and CNPJ (14). Model 57 is a CT-e and 55 an NF-e; other models are left out of both
    // totals, and a model with no rows keeps its initial value.
    for (const LinhaMDFe& l : linhas) {
        if (l.value(QStringLiteral("modelo")) == QLatin1String("57"))
            d.cte = l.value(QStringLiteral("total")).toInt();
        else if (l.value(QStringLiteral("modelo")) == QLatin1String("55"))
            d.nfe = l.value(QStringLiteral("total")).toInt();
    }
    return d;
}

// An empty row stands both for a blank id and for a vehicle that is not found, so callers should
// test for emptiness before reading fields.
LinhaMDFe VeiculoTracaoMDFe(Connection& rede, const QString& idVeiculo)
{
    if (idVeiculo.trimmed().isEmpty())
        return {};
    const auto l = LinhasSql(rede, QStringLiteral("select * from veiculofiscal where id_veiculo=") +
                                       ColocarAspas(idVeiculo));
    return l.empty() ? LinhaMDFe{} : l.front();
}

// Returns the message to show, or an empty text when there is no objection. A modality not chosen
// yet is not refused.
QString RecusaModalidadeMDFe(const QString& modalidade)
{
    if (modalidade.isEmpty() || modalidade == QLatin1String("Rodoviário"))
        return {};
    return NomeUsuario + QStringLiteral(", no momento usar somente [RODOVIÁRIO]!");
}

const std::vector<LigacaoGradeMDFe>& LigacoesGradeMDFe()
{
    using G = GradeMDFe;
    // Each entry holds the parent, the child and the parent's field whose value becomes the
    // child's key. With the unloading place of recno 12 selected, the references are those with
    // id_tabela 12. A parent that is itself a child appears earlier as a child, so one pass from
    // top to bottom can refresh the whole chain. No child is listed twice, which PaiGradeMDFe
    // relies on.
    static const std::vector<LigacaoGradeMDFe> ligacoes{
        {G::Descarregamento, G::Referenciada, "recno"},
        {G::Referenciada, G::UnidadeTransporte, "id_referencia"},
        {G::UnidadeTransporte, G::UnidadeCarga, "id_undtransporte"},
        {G::UnidadeTransporte, G::LacresTransporte, "id_undtransporte"},
        {G::UnidadeCarga, G::LacresCarga, "id_undtransporte"},
    };
    return ligacoes;
}

// Null means a grid at the top level, with no parent grid to take its key from; the seals of a
// cargo unit give the link from UnidadeCarga. The pointer goes into the static list, so it stays
// valid and must not be deleted.
const LigacaoGradeMDFe* PaiGradeMDFe(GradeMDFe g)
{
    for (const auto& l : LigacoesGradeMDFe())
        if (l.filha == g)
            return &l;
    return nullptr;
}

IconeMDFe IconeEstadoMDFe(const QString& autorizacao)
{
    // The text is put in upper case, so the case of the stored state does not matter. The words
    // are searched anywhere in it and the first test that matches decides, which makes the order
    // of the tests part of the result.
    const QString e = autorizacao.toUpper();
    if (e.contains(QLatin1String("AUTORIZADO")))
        return IconeMDFe::Emitida;
    if (e.contains(QLatin1String("PENDENTE")))
        return IconeMDFe::Pendente;
    if (e.contains(QLatin1String("DPEC")) || e.contains(QLatin1String("FSDA")))
        return IconeMDFe::Contingencia;
    if (e.contains(QLatin1String("CANCELADO")))
        return IconeMDFe::Cancelada;
    // An empty or unknown state is shown as pending.
    return IconeMDFe::Pendente;
}
