/*
 * Gives each edition its wording and rights for the professionals window, checks a professional's
 * row before saving, and carries a changed name into the tables that store it as text. The
 * schedule and treatment tables refer to a professional by the name in their Dentista column, so
 * both the rename and the deletion check compare that text. SqlRenomearDentista looks at the
 * schema and builds the statements, RenomearDentista runs them, and DentistaTemAgenda walks the
 * same list of weekday tables as the rename.
 */
#include "registries/professionals/dentista_regras.h"

#include "registries/cadastro_regras.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "core/text/validar_email.h"
#include "platform/sql/dataset.h"

EdicaoProfissional EdicaoDoModulo(const QString& modulo, const QString& sistema)
{
    EdicaoProfissional e;
    // The active system counts as much as the module name, and pet is tested first wherever both
    // hold: module VADOREVIVAVU with system "Pet" gets "CRMV" and "Veterinário: ".
    const bool pet = modulo == "RARUVOZIVO" || modulo == "NIVARO AEROVO PET" || sistema == "Pet";
    const bool dental = modulo == "VADOREVIVAVU" || modulo == "NIVARO AEROVO CLINICA" || sistema == "Dental";
    e.conselho = pet ? "CRMV" : dental ? "CRO" : modulo.toLower().contains("otica") ? "CRM" : "Doc";
    e.rotuloAgenda = pet ? "Veterinário: " : "Dentista: ";
    e.direitoEspecialidade = modulo == "VADOREVIVAVU" ? "especialidadever" : "especialidadepetver";
    if (modulo == "VANTOS") {
        // The whole struct is replaced, so the three values set above are passed back in. The
        // values follow the order of the fields in the declaration; as they are all strings, a
        // reordered field would take another's text without a compile error.
        e = {"jusadvogadover",     ", você não tem direito a ver a tabela de advogados !!!",
             "Advogado",           "Advogados",
             "jusadvogadoexcluir", "jusadvogadoincluir",
             "jusadvogadoalterar", e.conselho,
             e.rotuloAgenda,       e.direitoEspecialidade};
    } else if (modulo == "VADOREVIVAVU") {
        e = {"DentistaVer",     ", você não tem direito a ver a tabela de dentistas !!!",
             "Destista",        "Destistas",
             "DentistaExcluir", "DentistaIncluir",
             "DentistaAlterar", e.conselho,
             e.rotuloAgenda,    e.direitoEspecialidade};
    } else if (modulo == "RARUVOZIVO" || modulo == "NIVARO AEROVO PET") {
        e = {"petveterinariover",  ", você não tem direito a ver a tabela de veterinário !!!",
             "Veterinário",        "Veterinários",
             "veterinarioExcluir", "veterinarioIncluir",
             "veterinarioAlterar", e.conselho,
             e.rotuloAgenda,       e.direitoEspecialidade};
    } else {
        e = {"doutorver",     ", você não tem direito a ver a tabela de médicos !!!",
             "Doutor",        "Doutores",
             "DoutorExcluir", "DoutorIncluir",
             "DoutorAlterar", e.conselho,
             e.rotuloAgenda,  e.direitoEspecialidade};
    }
    return e;
}

QString TituloProfissionais(const EdicaoProfissional& e, int quantos)
{
    return QString::number(quantos) + " " + (quantos <= 1 ? e.singular : e.plural);
}

std::optional<RecusaDentista> VerificarDentista(Dataset& d)
{
    // Holds the latest failure while the checks go on: a name with an apostrophe and an unknown
    // speciality together report the speciality.
    std::optional<RecusaDentista> recusa;
    const QString nome = d.fieldByName("nome").asString();
    if (nome.contains('\''))
        recusa = RecusaDentista{", não é permitido Apóstrofo no Nome.", "nome"};
    if (nome.trimmed().isEmpty())
        recusa = RecusaDentista{", Nome não pode Ficar em Branco. Verifique.", "nome"};
    const QString especialidade = d.fieldByName("especialidade").asString().trimmed();
    // A blank speciality is accepted; a filled one must lead to a row number in espdente.
    if (!especialidade.isEmpty() &&
        BuscarCampo("espdente", &QvDbGlobal().Rede, "descricao", especialidade, "recno").isEmpty())
        recusa = RecusaDentista{", Especialidade não cadastrada na Tabela de Especialidade. Verifique !!!",
                                "especialidade"};
    const QString cpf = d.fieldByName("cpf").asString().trimmed();
    // The two masks are what an untouched CPF box leaves behind, so they count as no CPF instead
    // of failing the digit check.
    if (!cpf.isEmpty() && cpf != ".   .   -" && cpf != "   .   .   -" && !ValidarCpf(cpf))
        recusa = RecusaDentista{" Dígito Verificador do CPF Incorreto. Verifique !!!", "cpf"};
    const QString email = d.fieldByName("email").asString().trimmed();
    // Returns at once, dropping a failure already held, because the user has just read the e-mail
    // message and a second one would follow it.
    if (!email.isEmpty() && !ValidarEmail(email, false))
        return RecusaDentista{{}, "email"};
    return recusa;
}

const QStringList& TabelasAgenda()
{
    static const QStringList tabelas = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
    return tabelas;
}

QStringList SqlRenomearDentista(const QString& antigo, const QString& novo)
{
    QStringList sql;
    // A blank old name would match the rows that have no professional and hand them all to the new
    // name.
    if (antigo.trimmed().isEmpty() || novo.trimmed().isEmpty() || antigo == novo)
        return sql;
    // The treatment records exist only where the dental module was ever structured; the weekday
    // tables always do, and a failure there undoes the whole rename.
    QStringList tabelas;
    for (const char* t : {"radiog", "radiogdt"})
        if (ExisteFieldMySql(&QvDbGlobal().Rede, t, "dentista"))
            tabelas << t;
    // A customer's professional (the clinic page's drop-down) is the professional's name too: it
    // follows the rename, or the customer would point at nobody.
    if (ExisteFieldMySql(&QvDbGlobal().Rede, "cliente", "dentista"))
        tabelas << "cliente";
    for (const QString& tabela : tabelas + TabelasAgenda())
        sql << "update " + tabela + " set Dentista=" + ColocarAspas(novo) +
                   " where Dentista=" + ColocarAspas(antigo);
    return sql;
}

void RenomearDentista(const QString& antigo, const QString& novo)
{
    const QStringList sql = SqlRenomearDentista(antigo, novo);
    // With no statements the routine is not called, so no notice is announced for an empty rename.
    if (!sql.isEmpty())
        ExecutarRenomeacao({{"Alterando Nome do Dentistas nos Agendamentos, Aguarde...", sql}});
}

bool DentistaTemAgenda(const QString& nome)
{
    for (const QString& tabela : TabelasAgenda()) {
        Dataset ds;
        // One row is enough to answer, so the query stops at the first and the loop at the first
        // weekday that has one.
        if (AbrirSql(ds, &QvDbGlobal().Rede,
                     "select recno from " + tabela + " where Dentista=" + ColocarAspas(nome) + " limit 1") &&
            !ds.isEmpty())
            return true;
    }
    return false;
}
