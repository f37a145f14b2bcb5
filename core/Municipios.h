#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// The catalogue of Brazilian municipalities built into the program: one entry
// per municipality, in ascending code order, so that a code is found by a
// binary search.

struct TMunicipio {
    qint32 Codigo = 0; // IBGE code, seven digits with the check digit
    QString UF;        // state abbreviation, upper case
    QString Nome;      // name with accents

    bool operator==(const TMunicipio &) const = default;
};

using TMunicipios = QList<TMunicipio>;

// The catalogue compiled into the program.
TMunicipios CarregarMunicipios();

// Reads a catalogue text: UTF-8 (a leading byte-order mark is dropped), one
// "code|UF|name" line each, codes strictly ascending. Any other line throws
// ErroAgenda "Catálogo de municípios inválido.".
TMunicipios LerMunicipios(QByteArrayView texto);

// Index of the entry with `codigo`, or -1 (also for 0 and for an empty catalogue).
int LocalizarMunicipio(const TMunicipios &municipios, qint32 codigo);
