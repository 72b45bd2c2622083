/*
 * Holds the rules for an animal's row without any window. A new row goes through
 * PreencherPadroesAnimal, then VerificarAnimal, then GravarAnimal; the last does not repeat the
 * checks, so the caller must stop on a refusal. The number given with the defaults is only a
 * proposal that GravarAnimal settles. The Sql functions at the end only build text for the caller
 * to run.
 */
#include "registries/pet_animal_regras.h"

#include "registries/cadastro_regras.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/dataset.h"

namespace {

// Accepts the database form and the Brazilian form, dropping any time: "2024-03-05 10:20:00" and
// "05/03/2024" give the same day. Anything else gives an invalid date, which callers must test
// for.
QDate Data(const QString& texto)
{
    const QString t = texto.trimmed().left(10);
    QDate d = QDate::fromString(t, "yyyy-MM-dd");
    return d.isValid() ? d : QDate::fromString(t, "dd/MM/yyyy");
}

} // namespace

void PreencherPadroesAnimal(Dataset& pet, const PadroesAnimal& p)
{
    // With 41 as the last number the new animal is offered 42; nothing reserves it until the save.
    pet.fieldByName("id_animal").setAsInteger(UltimoNumeroTabela("petanimal", "rede", "id_animal") + 1);
    pet.fieldByName("id_cliente").setAsString(p.idCliente);
    // A missing veterinarian is a cleared field, not an empty text.
    if (p.idVeterinario.isEmpty())
        pet.fieldByName("id_veterinario").clear();
    else
        pet.fieldByName("id_veterinario").setAsString(p.idVeterinario);
    if (p.agora.isValid())
        pet.fieldByName("inclusao").setAsString(p.agora.toString("yyyy-MM-dd HH:mm:ss"));
    pet.fieldByName("sexo").setAsString("M");
    pet.fieldByName("codigo").setAsString(ProximoCodigo("pet", {}, {}));
}

bool SexoAnimalValido(const QString& sexo)
{
    return sexo == "M" || sexo == "F" || sexo == "f" || sexo == "m";
}

// Stops at the first refusal, so the order of the checks decides which message the user sees and
// which field gets the focus. The dataset must be open for writing, because `atualizado` is set
// along the way.
std::optional<RecusaAnimal> VerificarAnimal(Dataset& pet, const std::function<bool(const QString&)>& ligada,
                                            const QDateTime& agora)
{
    if (TextoAparado(pet, "nome").isEmpty())
        return RecusaAnimal{"nome do animal não pode ficar em branco !!!", "nome"};
    if (!SexoAnimalValido(TextoAparado(pet, "sexo")))
        return RecusaAnimal{
            "sexo do animal tem que ser (M = macho),(m = macho castrado),(F = fêmea)ou(f = fêmea "
            "castrada)  !!!",
            "sexo"};
    const QString especie = TextoAparado(pet, "especie");
    // A species is compared with the list only when one was typed and the list has rows; with an
    // empty list, free text is accepted.
    if (!especie.isEmpty() && !TabelaVazia("petespecie") &&
        BuscarCampo("petespecie", nullptr, "descricao", especie, "recno").isEmpty())
        return RecusaAnimal{"espécie [" + especie + "] não encontrada na tabela de espécies, verifique !!!",
                            "especie"};
    // A refusal further down leaves this new time in the row's buffer.
    if (agora.isValid())
        pet.fieldByName("atualizado").setAsString(agora.toString("yyyy-MM-dd HH:mm:ss"));
    if (ligada("petracaobriga") && TextoAparado(pet, "raca").isEmpty())
        return RecusaAnimal{"foi definido na configuração que a raça não pode ficar em branco !!!", "raca"};
    if (ligada("petchipobriga") && TextoAparado(pet, "chip").isEmpty())
        return RecusaAnimal{"foi definido na configuração que o chip não pode ficar em branco !!!", "chip"};
    const QString codigo = TextoAparado(pet, "codigo");
    // A blank code is accepted and never counts as a duplicate.
    if (!codigo.isEmpty()) {
        // Any other animal: where two already share the code, finding the own row first is no pass.
        const QString recno = TextoAparado(pet, "recno");
        QString sql = "select recno from petanimal where codigo=" + ColocarAspas(codigo);
        // A saved animal leaves itself out of the search, otherwise its own code would refuse it.
        // A new one has no recno yet and is compared with every row.
        if (!recno.isEmpty())
            sql += " and recno<>" + ColocarAspas(recno);
        if (!PrimeiroCampoSql(sql + " limit 1", &QvDbGlobal().Rede).isEmpty())
            return RecusaAnimal{"este código já está relacionado a outro animal !!!", "codigo", "ERRO"};
    }
    if (ligada("petpelagemobriga") && TextoAparado(pet, "pelagem").isEmpty())
        return RecusaAnimal{"foi definido na configuração que a pelagem não pode ficar em branco !!!",
                            "pelagem"};
    if (ligada("petpedigreeobriga") && TextoAparado(pet, "pedigree").isEmpty())
        return RecusaAnimal{"foi definido na configuração que o pedigree não pode ficar em branco !!!",
                            "pedigree"};
    // The earlier species check lets a blank through; this one refuses it when the setting is on.
    if (ligada("petespecieobriga") && especie.isEmpty())
        return RecusaAnimal{"foi definido na configuração que a especie não pode ficar em branco !!!",
                            "especie"};
    if (ligada("petfotoobriga") && pet.fieldByName("foto").asBytes().isEmpty())
        return RecusaAnimal{"foi definido na configuração que a foto não pode ficar em branco !!!", "foto"};
    // A text that is not a real date, such as "31/02/2024", is refused just like a blank one.
    if (ligada("petnascimentoobriga") && !Data(TextoAparado(pet, "nascimento")).isValid())
        return RecusaAnimal{
            "foi definido na configuração que a data de nascimento não pode ficar em branco !!!",
            "nascimento"};
    return std::nullopt;
}

QString GravarAnimal(Dataset& pet, bool inclusao, const QString& idClienteAtual)
{
    // An owner already in the row is kept; the current customer only fills a blank.
    if (TextoAparado(pet, "id_cliente").isEmpty() && !idClienteAtual.isEmpty())
        pet.fieldByName("id_cliente").setAsString(idClienteAtual);
    if (inclusao) {
        // Two workstations proposing the same number: the second gets the next free one.
        Field& id = pet.fieldByName("id_animal");
        id.setAsInteger(CodigoFinal("petanimal", "id_animal", id.asLargeInt()));
    }
    return GravarRegistro(pet, "petanimal", inclusao, {});
}

QString IdadeAnimal(const QString& nascimento, const QString& falecimento, const QDate& hoje)
{
    const QDate inicio = Data(nascimento);
    if (!inicio.isValid())
        return {};
    const QDate morte = Data(falecimento);
    // A blank or unreadable death date counts as a living animal, and the age runs to `hoje`.
    const QDate fim = morte.isValid() ? morte : hoje;
    return DiferencaDataHoraTexto(CodificarData(inicio), CodificarData(fim));
}

// The update does not look at the present owner and replaces it, so the animal should come from
// the list of SqlAnimaisSemDono.
void VincularAnimal(const QString& idAnimal, const QString& idCliente)
{
    ExecutaSql("update petanimal set id_cliente=" + ColocarAspas(idCliente) +
               " where id_animal=" + ColocarAspas(idAnimal));
}

void ExcluirAnimal(const QString& recno)
{
    // A blank recno runs no statement at all.
    if (!recno.trimmed().isEmpty())
        ExecutaSql(SqlExcluirRegistro("petanimal", recno));
}

QString SqlAnimaisCliente(const QString& idCliente)
{
    return "select * from petanimal where id_cliente=" + ColocarAspas(idCliente) + " order by nome";
}

// Unowned here means a null `id_cliente`.
QString SqlAnimaisSemDono()
{
    return "select nome,raca,id_animal from petanimal where id_cliente is null order by nome";
}

QString SqlConsultasAnimal(const QString& idAnimal)
{
    return "select data,id_animal,id_veterinario,obsreceita,observacao from petconsulta where id_animal=" +
           ColocarAspas(idAnimal) + " order by data desc";
}
