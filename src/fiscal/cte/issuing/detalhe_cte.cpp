/*
 * Turns a description of a detail table into the SQL that reads, writes and deletes its rows, so
 * the same few operations serve trailers, seals, insurance and the rest. A grid's name leads to
 * its entry in a static list, and that entry is then passed to the other functions. Rows read can
 * go through TextoLinhaDetalheCTe to become text the user can retype; typed rows are checked as a
 * batch and then written in one transaction. Checking, writing and showing share one list of
 * numeric columns, and the first two also share the decimal places.
 */
#include "fiscal/cte/issuing/detalhe_cte.h"

#include "core/text/conversoes.h"
#include "fiscal/transport/issuing/registro_transporte.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QDate>

#include <stdexcept>

// clang-format off
const std::vector<DetalheCTe>& DetalhesCTe()
{
    // The values are positional and fill DetalheCTe's fields in declaration order, so a field
    // added in the middle of the struct shifts the longer entries. A short entry such as
    // obscontribuinte takes the defaults: key id_tabela, tipo='CTe', typed in the grid. One column
    // can hold different kinds of key: id_referencia matches a note's id_referencia where
    // destino='T', but a transport unit's id_undtransporte where destino='C'. The destino and
    // destinolacre conditions keep such rows apart. A pai names the other entry's grid
    // ("unidadetransporte"), not its table.
    static const std::vector<DetalheCTe> d{
        {"condutores", "Rodoviário|Dados Gerais", {"nome", "cpf"}, {"Nome", "CPF"}, "id_tabela", true, "",
         "TTabelasAdmin.EditarCondutores"},
        // Trailers are listed with their vehicle; deleting one removes the link, never the vehicle.
        {"relacaoreboque", "Rodoviário|Veículo Tração/Reboque",
         {"placa", "ufveiculo", "tipocarroceria", "tiporodado", "capacidadekg", "capacidadem3", "tarakg", "renavam",
          "tipoproprietario", "proprietario", "rntrc", "ciot", "cpfcnpj"},
         {"Placa", "UF Veic", "Tipo Carroceria", "Tipo Rodado", "Capacidade Kg", "Capacidade m3", "tara Kg", "Renavam",
          "Tipo Proprietario", "Proprietário", "RNTRC", "CIOT", "Cpf/Cnpj"},
         "relacaoreboque.id_tabela", true, "", "TTabelasAdmin.EditarRelacaoReboque", " order by relacaoreboque.recno",
         {}, nullptr, nullptr, nullptr, "", "Deseja excluir o reboque selecionado?", 0,
         "select veiculofiscal.*,relacaoreboque.recno as recno from relacaoreboque inner join veiculofiscal on "
         "veiculofiscal.id_veiculo=relacaoreboque.id_veiculo"},
        {"lacres", "Rodoviário|Veículo Tração/Reboque", {"numerolacre"}, {"Número do lacre"}, "id_undtransporte", true,
         " and destinolacre='Cabeçalho'", "TTabelasAdmin.EditarLacres", " order by recno", {"Cabeçalho"},
         "lacrescabecalho", nullptr, nullptr, "", "Excluir o lacre selecionado?"},
        {"valepedagio", "Rodoviário|Vale Pedágio", {"cnpjfornecvale", "numcomprovantecompra", "cnpjresponsavelpagto", "valorvale"},
         {"CNPJ fornecedor", "Comprovante", "CNPJ responsável", "Valor"}, "id_tabela", true, "",
         "TTabelasAdmin.EditarValePedagio", " order by recno desc"},
        {"notareferencia", "Inf. Documentos|NFe", {"chave"}, {"Chave"}, "id_tabela", true, "", "TTabelasAdmin.EditarReferenciada",
         " order by recno", {}, nullptr, nullptr, nullptr, "", "Deseja excluir a referência selecionada?", 2},
        // The documents' cascade: the transport units of the current note, their seals, the cargo
        // units of the current transport unit and theirs.
        {"unidadetransportecarga", "Inf. Documentos|NFe", {"tipotransporte", "identificacao", "qtderateada"},
         {"Tipo transporte", "Identificação", "Qtde rateada"}, "id_referencia", true, " and destino='T'",
         "TTabelasAdmin.EditarunidadeTransporteCarga", " order by recno", {"T"}, "unidadetransporte",
         "notareferencia", "id_referencia", "", "Deseja excluir aunidade de transporte selecionada?", 3},
        {"lacres", "Inf. Documentos|NFe", {"numerolacre"}, {"Número lacre"}, "id_undtransporte", true,
         " and destinolacre='Transporte'", "TTabelasAdmin.EditarLacres", " order by recno", {"Transporte"},
         "lacrestransporte", "unidadetransporte", "id_undtransporte", "", "Deseja excluir o lacre selecionado?", 4},
        {"unidadetransportecarga", "Inf. Documentos|NFe", {"tipotransporte", "identificacao", "qtderateada"},
         {"Tipo Transporte", "Identificação", "Qtde rateada"}, "id_referencia", true, " and destino='C'",
         "TTabelasAdmin.EditarunidadeTransporteCarga", " order by recno", {"C"}, "unidadecarga",
         "unidadetransporte", "id_undtransporte",
         ", é necessário incluir uma unidade de transporte antes de incluir a unidade de carga!",
         "Deseja excluir a unidade de carga selecionada?", 5},
        {"lacres", "Inf. Documentos|NFe", {"numerolacre"}, {"Número lacre"}, "id_undtransporte", true,
         " and destinolacre='Carga'", "TTabelasAdmin.EditarLacres", " order by recno", {"Carga"}, "lacrescarga",
         "unidadecarga", "id_undtransporte", ", é necessário incluir uma unidade de carga antes de continuar!",
         "Deseja excluir o lacre selecionado?", 6},
        {"autorizadownload", "Download", {"cpf_cnpj"}, {"CPF / CNPJ"}, "id_tabela", true, "",
         "TTabelasAdmin.EditarCpfCnpjAutorizado", " order by recno desc"},
        {"codpass", "Dados|Previsão de fluxo de carga", {"xpass"}, {"Passagem"}, "id_tabela", true, "", nullptr,
         " order by recno", {}, nullptr, nullptr, nullptr, "", ""},
        {"obscontribuinte", "Observações|Contribuinte", {"xcampo", "xtexto"}, {"Identificação do campo", "Conteúdo do campo"}},
        {"obsfisco", "Observações|Fisco", {"xcampo", "xtexto"}, {"Identificação do campo", "Conteúdo do campo"}},
        {"ordemcoleta", "Rodoviário|Dados Gerais", {"serie", "nocc", "cint", "demi", "cnpj", "ie", "uf", "fone"},
         {"Série da OCC", "N. OCC", "Cod. Interno", "Data Emissão", "Cnpj", "Insc. Estadual", "UF", "Telefone"}},
        {"detalhecarga", "CTe Normal|Inf. Carga", {"cunid", "tpmed", "qcarga"},
         {"Código unidade", "Tipo da unidade medida", "Quantidade"}, "id_tabela", true, "", nullptr,
         " order by recno desc"},
        {"seguro", "CTe Normal|Informação do seguro", {"respseg", "xseg", "napol", "naver", "vcarga"},
         {"Responsável pelo seguro", "Nome da Seguradora [F3]", "Número da Apólice", "Número da Averbação",
          "Valor da Carga (Efeito de averbação)"},
         "id_tabela", true, "", nullptr, " order by recno desc", {}, nullptr, nullptr, nullptr, "",
         ", deseja excluir o registro selecionado?"},
    };
    return d;
}
// clang-format on

const DetalheCTe* DetalheCTePorGrade(const QString& grade)
{
    // The match is on the grid's name, not the table's: "lacrestransporte" finds its entry, while
    // "lacres" finds none, because each lacres entry has a grade of its own. Names must stay
    // unique, since the first match wins. The pointer leads into the static list, so the caller
    // does not own it.
    for (const DetalheCTe& d : DetalhesCTe())
        if (grade == NomeGradeCTe(d))
            return &d;
    return nullptr;
}

namespace {

// Columns are recognised by name alone, whatever their table. A numeric column left out of this
// list would skip the number check, be stored as quoted text exactly as typed ("1.250,50"), and be
// shown without the decimal comma.
const QStringList& ColunasNumericasCTe()
{
    static const QStringList numeros{"qcarga", "vcarga",   "valorvale",  "vbc",        "predbc", "picms",
                                     "vicms",  "vbcstret", "vicmsstret", "picmsstret", "vcred"};
    return numeros;
}

QString CondicaoDetalheCTe(const DetalheCTe& d, const QString& chave)
{
    // Takes what stands before the key's last dot: "relacaoreboque.id_tabela" gives
    // "relacaoreboque", so the condition names its table inside the trailers' join
    // (relacaoreboque.tipo='CTe'). Plain "id_tabela" gives an empty text and no prefix.
    const QString tipo = QString::fromLatin1(d.chave).section(QLatin1Char('.'), 0, -2);
    // The pieces are joined as they stand, so extra must bring its own leading " and". It is
    // decoded as UTF-8 because 'Cabeçalho' read as Latin-1 would turn into other characters and
    // match no seal.
    return QStringLiteral(" where ") + QLatin1String(d.chave) + QLatin1Char('=') + ColocarAspas(chave) +
           (d.porTipo ? QStringLiteral(" and ") + (tipo.isEmpty() ? QString() : tipo + QLatin1Char('.')) +
                            QStringLiteral("tipo='CTe'")
                      : QString()) +
           QString::fromUtf8(d.extra);
}

} // namespace

std::vector<LinhaSql> LinhasDetalheCTe(Connection& rede, const DetalheCTe& d, const QString& idCte)
{
    // An entry's own statement must stop before its where clause, since the condition and then the
    // order are appended to it.
    const QString selecao =
        d.selecao ? QLatin1String(d.selecao) : QStringLiteral("select * from ") + QLatin1String(d.tabela);
    return LinhasSql(rede, selecao + CondicaoDetalheCTe(d, idCte) + QLatin1String(d.ordem));
}

// Goes through the columns in display order and reports the first fault only; columns that are
// neither demi nor numeric pass unchecked.
RecusaDetalheCTe RecusaLinhaDetalheCTe(const DetalheCTe& d, const LinhaSql& valores)
{
    for (qsizetype c = 0; c < d.colunas.size(); ++c) {
        const QString& coluna = d.colunas[c];
        const QString v = valores.value(coluna).trimmed();
        if (v.isEmpty())
            continue;
        if (coluna == QLatin1String("demi")) {
            if (!QDate::fromString(v, QStringLiteral("dd/MM/yyyy")).isValid())
                return {QStringLiteral("a data de emissão [") + v +
                            QStringLiteral("] não é válida, verifique!"),
                        coluna};
        } else if (ColunasNumericasCTe().contains(coluna)) {
            // Uses the same number of places as the write, so a value is judged by the precision
            // it will be stored with.
            if (const QString recusa =
                    RecusaNumeroTransporte(v, d.titulos.value(c), 0, CasasColunaCTe(coluna));
                !recusa.isEmpty())
                return {recusa, coluna};
        }
    }
    return {};
}

namespace {

// Builds one list of assignments for both statements, as "insert ... set" takes the same form as
// "update ... set". It relies on the row having passed RecusaLinhaDetalheCTe: an invalid demi
// would become an empty text here and be stored as null without notice. The entry's extra is not
// written, which suits the typed grids because theirs is empty.
void GravarLinhaDetalheCTe(Connection& rede, const DetalheCTe& d, const QString& idCte, const QString& recno,
                           const LinhaSql& valores)
{
    QStringList campos;
    // A column absent from valores is left out, so an update keeps its stored value; a text or
    // date column present but blank is set to null.
    for (const QString& c : d.colunas)
        if (valores.contains(c)) {
            QString v = valores.value(c).trimmed();
            // Typed numbers and dates are the user's ("1.250,50", "04/05/2026"); the server's own
            // form is stored, a number worked out exactly and rounded once at its column's places.
            if (ColunasNumericasCTe().contains(c)) {
                campos << c + QLatin1Char('=') + NumeroSqlTransporte(v, CasasColunaCTe(c));
                continue;
            }
            if (!v.isEmpty() && c == QLatin1String("demi"))
                v = QDate::fromString(v, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyyy-MM-dd"));
            campos << c + QLatin1Char('=') + (v.isEmpty() ? QStringLiteral("null") : ColocarAspas(v));
        }
    // Added for every row, so the list is never empty. An update also sets the key again, as it
    // finds its row by recno alone.
    campos << QLatin1String(d.chave) + QLatin1Char('=') + ColocarAspas(idCte);
    if (d.porTipo)
        campos << QStringLiteral("tipo='CTe'");
    const QString tabela = QLatin1String(d.tabela);
    if (recno.isEmpty())
        rede.execute(QStringLiteral("insert into ") + tabela + QStringLiteral(" set ") +
                     campos.join(QLatin1Char(',')));
    else
        rede.execute(QStringLiteral("update ") + tabela + QStringLiteral(" set ") +
                     campos.join(QLatin1Char(',')) + QStringLiteral(" where recno=") + ColocarAspas(recno));
}

} // namespace

void GravarLinhasDetalheCTe(Connection& rede, const DetalheCTe& d, const QString& idCte,
                            const std::vector<LinhaDigitadaCTe>& linhas)
{
    // toStdString encodes the message as UTF-8, so whoever catches it must decode it the same way
    // to keep accents such as those of "não é válida".
    for (const LinhaDigitadaCTe& l : linhas)
        if (const RecusaDetalheCTe recusa = RecusaLinhaDetalheCTe(d, l.valores); !recusa.texto.isEmpty())
            throw std::invalid_argument(recusa.texto.toStdString());
    RunInTransaction(rede, [&] {
        for (const LinhaDigitadaCTe& l : linhas)
            GravarLinhaDetalheCTe(rede, d, idCte, l.recno, l.valores);
    });
}

// Four is also the answer for a name it does not know, so a new money column must be added here as
// well as to ColunasNumericasCTe. Of the numeric columns, qcarga, predbc, picms and picmsstret get
// four.
int CasasColunaCTe(const QString& coluna)
{
    // The amounts of money; the cargo's quantities and the rates keep their four places.
    static const QStringList dinheiro{"vcarga",   "valorvale",  "vbc",  "vicms",
                                      "vbcstret", "vicmsstret", "vcred"};
    return dinheiro.contains(coluna) ? 2 : 4;
}

QString TextoLinhaDetalheCTe(const QString& coluna, const QString& valor)
{
    // Only the decimal point changes, on a copy, and no thousands mark is added: "1250.50" becomes
    // "1250,50".
    if (ColunasNumericasCTe().contains(coluna))
        return QString(valor).replace(QLatin1Char('.'), QLatin1Char(','));
    if (coluna == QLatin1String("demi")) {
        // The first ten characters drop a time part: "2026-05-04 00:00:00" is shown as
        // "04/05/2026". A text that is no date, such as "0000-00-00", is shown unchanged and would
        // be refused if written back.
        const QDate d = QDate::fromString(valor.left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : valor;
    }
    return valor;
}

// Asks nothing itself: the entry's pergunta is left to the caller. For trailers, tabela is
// relacaoreboque and recno is the one their statement selects from it, so the vehicle's row stays.
void ExcluirLinhaDetalheCTe(Connection& rede, const DetalheCTe& d, const QString& recno)
{
    rede.execute(QStringLiteral("delete from ") + QLatin1String(d.tabela) + QStringLiteral(" where recno=") +
                 ColocarAspas(recno));
}
